// The Display hooks of a real terminal: the renderer writing to standard
// output, the notice for a terminal under 80 x 25, redraws after a resize.
#include "platform/terminal/terminal_display.h"

#include <poll.h>
#include <sys/ioctl.h>

#include "platform/events/wait_clock.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminfo_access.h"

namespace {

// While the shell has the terminal (after bg) nothing is drawn on it; the
// fg that gives it back redraws the whole screen.
void sinkToOutput(void* context, const char* data, std::size_t size) {
    auto& terminal = *static_cast<TerminalScreen*>(context);
    if (!terminalIsOurs(*terminal.modes)) return;
    writeToOutput(terminal.modes->screenFd, data, size);
    terminal.lastDrawnAt = monotonicMilliseconds();
}

// While a long chart scrolls, a frame goes out at most this often: more often
// than any screen shows one, and a terminal that takes every line at once
// would otherwise be sent every line.
constexpr std::int64_t FRAME_INTERVAL_MS = 4;

// The terminal wants more of a long output: its last frame is old enough and
// it takes more without a wait (for a terminal, once it has nearly caught up
// with what it was sent).
bool outputReady(void* context) {
    const auto& terminal = *static_cast<TerminalScreen*>(context);
    if (terminal.lastDrawnAt >= 0 && monotonicMilliseconds() - terminal.lastDrawnAt < FRAME_INTERVAL_MS) return false;
    pollfd out = {terminal.modes->screenFd, POLLOUT, 0};
    return poll(&out, 1, 0) > 0 && (out.revents & POLLOUT) != 0;
}

void readTerminalSize(TerminalScreen& terminal) {
    winsize size{};
    if (ioctl(terminal.modes->screenFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        terminal.rows = size.ws_row;
        terminal.columns = size.ws_col;
    } else {
        terminal.rows = SCREEN_ROWS;
        terminal.columns = SCREEN_COLUMNS;
    }
    terminal.tooSmall = terminal.rows < SCREEN_ROWS || terminal.columns < SCREEN_COLUMNS;
    updateRestoreBytes(terminal, terminal.tooSmall ? 1 : SCREEN_ROWS);
}

void showTooSmallNotice(TerminalScreen& terminal) {
    TerminalRenderer& renderer = terminal.renderer;
    discardOutput(renderer.buffer);
    appendOutput(renderer.buffer, renderer.strings.clearScreen);
    terminal.noticeEndRow = 1;
    for (const NoticeLine& line : sizeNoticeLines(terminal.rows, terminal.columns)) {
        appendOutput(renderer.buffer, terminfoFormat(renderer.strings.cursorAddress, line.row - 1, line.column - 1));
        appendOutput(renderer.buffer, line.text);
        terminal.noticeEndRow = line.row;
    }
    flushRenderer(renderer);
    forgetShownScreen(renderer);
    updateRestoreBytes(terminal, terminal.noticeEndRow);
}

void displayRowsScrolling(void* context, const ScreenModel& screen) {
    auto& terminal = *static_cast<TerminalScreen*>(context);
    // A long chart: once a buffer full has gone out, look at the signals, so
    // that Ctrl+C stops it.
    if (renderScroll(terminal.renderer, screen)) handlePendingSignals(terminal.signals);
}

void displayScreenClearing(void* context, const ScreenModel&) {
    auto& terminal = *static_cast<TerminalScreen*>(context);
    if (!terminal.tooSmall) renderClear(terminal.renderer);
}

void displayPresent(void* context, const ScreenModel& screen) {
    auto& terminal = *static_cast<TerminalScreen*>(context);
    if (terminal.tooSmall) return;
    renderUpdate(terminal.renderer, screen);
    flushRenderer(terminal.renderer);
}

void displayBell(void* context) {
    auto& terminal = *static_cast<TerminalScreen*>(context);
    renderBell(terminal.renderer);
}

}  // namespace

void redrawTerminal(TerminalScreen& terminal) {
    readTerminalSize(terminal);
    if (terminal.tooSmall) {
        showTooSmallNotice(terminal);
        return;
    }
    forgetShownScreen(terminal.renderer);
    discardOutput(terminal.renderer.buffer);
    if (terminal.model != nullptr) renderUpdate(terminal.renderer, *terminal.model);
    flushRenderer(terminal.renderer);
}

Display terminalDisplay(TerminalScreen& terminal) {
    terminal.renderer.buffer.flush = sinkToOutput;
    terminal.renderer.buffer.context = &terminal;
    terminal.renderer.outputReady = outputReady;
    readTerminalSize(terminal);
    if (terminal.tooSmall) showTooSmallNotice(terminal);
    return Display{
        .context = &terminal,
        .rowsScrolling = displayRowsScrolling,
        .screenClearing = displayScreenClearing,
        .present = displayPresent,
        .bell = displayBell,
        .interactive = true,
    };
}

void updateRestoreBytes(TerminalScreen& terminal, int cursorRow) {
    std::string bytes;
    if (terminal.modes->screenFd >= 0) bytes = terminalEndingBytes(terminal.renderer.strings, terminal.rows, cursorRow);
    keepCrashRestore(*terminal.modes, bytes);
}

void restoreTerminal(TerminalScreen& terminal) {
    if (!terminal.modes->active) return;
    if (terminal.modes->screenFd >= 0) {
        flushRenderer(terminal.renderer);
        int row = terminal.tooSmall ? terminal.noticeEndRow : lastUsedRow(terminal.renderer);
        std::string bytes = terminalEndingBytes(terminal.renderer.strings, terminal.rows, row);
        writeToOutput(terminal.modes->screenFd, bytes.data(), bytes.size());
    }
    leaveTerminalModes(*terminal.modes);
}
