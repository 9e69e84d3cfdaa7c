// Whole charts through the renderer into a small terminal: whatever frames the
// renderer skips while the terminal is behind, the terminal shows the screen
// model cell for cell whenever the program waits.
#include <gtest/gtest.h>

#include "chart/screen_chart.h"
#include "platform/terminal/terminal_renderer.h"
#include "support/chart_request.h"
#include "support/scripted_console.h"
#include "support/terminal_emulator.h"

namespace {

// What the display's callbacks share through their context pointer: the renderer, the emulator
// that its bytes go into, and what was counted on the way. The renderer's buffer and the display
// both keep this object's address, so it must neither move nor end while they are in use.
struct RenderedTerminal {
    TerminalRenderer renderer;
    TerminalEmulator terminal;
    std::size_t bytes = 0;
    // Whether the terminal is ready at each look, by the look's number.
    bool (*readyAt)(int look) = nullptr;
    // Counts the looks only while readyAt is set, and starts at 0 for each chart, so a pattern
    // gives the same answers by number in every run.
    int looks = 0;
    int presents = 0;
    // Added to at each present and never cleared, so a difference at an early present still shows
    // at the end.
    std::string differencesAtPresents;
};

RenderedTerminal& terminalOf(void* context) { return *static_cast<RenderedTerminal*>(context); }

Display renderedDisplay(RenderedTerminal& rendered) {
    // The emulator takes the bytes within the flush itself, so its state is up to date as soon as
    // flushRenderer returns.
    rendered.renderer.buffer.flush = [](void* context, const char* data, std::size_t size) {
        feedTerminal(terminalOf(context).terminal, data, size);
        terminalOf(context).bytes += size;
    };
    rendered.renderer.buffer.context = &rendered;
    rendered.renderer.outputReady = [](void* context) {
        RenderedTerminal& r = terminalOf(context);
        return r.readyAt == nullptr || r.readyAt(r.looks++);
    };
    return Display{
        .context = &rendered,
        .rowsScrolling = [](void* context,
                            const ScreenModel& screen) { renderScroll(terminalOf(context).renderer, screen); },
        .screenClearing = [](void* context, const ScreenModel&) { renderClear(terminalOf(context).renderer); },
        .present =
            [](void* context, const ScreenModel& screen) {
                RenderedTerminal& r = terminalOf(context);
                // The order matters: the update's bytes may still be in the buffer until the
                // flush, and a comparison before it would see an older terminal.
                renderUpdate(r.renderer, screen);
                flushRenderer(r.renderer);
                ++r.presents;
                r.differencesAtPresents += terminalDifferences(r.terminal, screen);
            },
        .interactive = true,
    };
}

struct ReadyPattern {
    const char* name;
    bool (*readyAt)(int look);
};

// The first pattern gives the byte count that the later ones are measured against, so it has to
// stay first. "Behind now and then" is not ready at looks 1, 3, 6, 10 and 11, among others;
// "mostly behind" is ready only at looks 0, 9, 18 and so on.
constexpr ReadyPattern PATTERNS[] = {
    {"always ready", [](int) { return true; }},
    {"never ready before the wait", [](int) { return false; }},
    {"behind now and then", [](int look) { return look % 5 != 1 && look % 7 != 3; }},
    {"mostly behind", [](int look) { return look % 9 == 0; }},
};

// The terminal's moves to the right: cuf, cuf1 alone, or neither.
TerminalStrings withForwardMoves(const char* cursorForward, const char* cursorForwardOne) {
    // Starts from the full ECMA strings, so the two moves are all that differs; an empty string
    // stands for a move the terminal lacks.
    TerminalStrings strings = ecmaTerminalStrings();
    strings.cursorForward = cursorForward;
    strings.cursorForwardOne = cursorForwardOne;
    return strings;
}

// A terminal that cannot scroll rows 1..24 alone: they are redrawn.
TerminalStrings withoutScrollingRegion() {
    TerminalStrings strings = ecmaTerminalStrings();
    strings.scrollRegion.clear();
    return strings;
}

const struct {
    const char* name;
    TerminalStrings strings;
} TERMINALS[] = {
    {"ECMA-48", ecmaTerminalStrings()},
    {"cuf1 alone", withForwardMoves("", "\x1b[C")},
    {"no moves right", withForwardMoves("", "")},
    {"no scrolling region", withoutScrollingRegion()},
};

// Runs one chart on fresh state and returns the bytes sent; differences and unknown are
// overwritten with what the emulator found.
std::size_t chartBytes(const TerminalStrings& strings, const ReadyPattern& pattern, float days,
                       CycleSelection selection, std::string& differences, std::string& unknown) {
    ProgramState state;
    KeyScript script;
    attachKeyScript(state.console, script);
    typeKeys(script, "\n");
    RenderedTerminal rendered;
    rendered.readyAt = pattern.readyAt;
    rendered.renderer.strings = strings;
    state.console.display = renderedDisplay(rendered);
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, days, selection);
    writeScreenChart(state);
    // Without this count, a chart that never presented would pass with an empty differences
    // string, as nothing would have been compared.
    EXPECT_EQ(rendered.presents, 1) << pattern.name;
    differences = rendered.differencesAtPresents;
    unknown = rendered.terminal.unknown;
    return rendered.bytes;
}

TEST(TerminalFrames, ChartsLeaveTheTerminalAsTheModelWhateverFramesAreSkipped) {
    const struct {
        float days;
        CycleSelection selection;
    } charts[] = {{5, CycleSelection::All},
                  {30, CycleSelection::Physical},
                  {3000, CycleSelection::All},
                  {1200, CycleSelection::Intellectual}};
    for (const auto& terminal : TERMINALS) {
        for (const auto& chart : charts) {
            // Starts again for each terminal and chart, as byte counts compare only between runs
            // with the same strings and rows.
            std::size_t allFrames = 0;
            for (const ReadyPattern& pattern : PATTERNS) {
                std::string differences, unknown;
                const std::size_t bytes =
                    chartBytes(terminal.strings, pattern, chart.days, chart.selection, differences, unknown);
                const std::string name = std::string(terminal.name) + ", " + pattern.name + ", " +
                                         std::to_string(static_cast<int>(chart.days)) + " days";
                EXPECT_EQ(differences, "") << name;
                EXPECT_EQ(unknown, "") << name;
                // Picks out the always ready pattern by its answers: the others each say no at
                // look 0 or 1. These direct calls leave the run's own count of looks alone.
                if (pattern.readyAt(0) && pattern.readyAt(1) && pattern.readyAt(2)) {
                    allFrames = bytes;
                } else if (chart.days >= 2000) {
                    // Only the 3000 day chart gets here; the shorter ones are checked for their
                    // final screen alone.
                    EXPECT_LT(bytes, allFrames) << name << ": frames were skipped";
                }
            }
        }
    }
}

}  // namespace
