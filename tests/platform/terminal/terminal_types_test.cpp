// The renderer's bytes for each terminal type, from its real terminfo
// description: no padding text, the scrolling region set again after every
// clear, and rows redrawn instead of scrolled where there is no region.
#include "platform/terminal/terminal_description.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/terminal/terminfo_access.h"
#include "support/string_output.h"

namespace {

struct TypeCase {
    const char* name;
    bool hasRegion;   // the description has csr
    bool hasForward;  // and cuf
};

// The types users meet most, Debian's ncurses-term where ncurses-base lacks
// them, and vt52 for a terminal with neither csr nor cuf.
constexpr TypeCase TERMINAL_TYPES[] = {
    {"xterm", true, true},     {"xterm-256color", true, true}, {"screen", true, true}, {"tmux-256color", true, true},
    {"linux", true, true},     {"vt100", true, true},          {"vt102", true, true},  {"vt220", true, true},
    {"rxvt", true, true},      {"mach", false, true},          {"putty", true, true},  {"konsole", true, true},
    {"alacritty", true, true}, {"kitty", true, true},          {"vt52", false, false},
};

void put(ScreenModel& screen, int row, int column, const char* text) {
    writeScreenCells(screen, row, column, reinterpret_cast<const std::uint8_t*>(text),
                     static_cast<int>(std::strlen(text)));
}

void scrollModel(ScreenModel& screen) { scrollScreenModel(screen); }

class TerminalTypes : public testing::TestWithParam<TypeCase> {
protected:
    void SetUp() override {
        int fd = open("/dev/null", O_WRONLY);
        described = describeTerminal(GetParam().name, fd);
        close(fd);
        if (!described.described) GTEST_SKIP() << "no terminfo description of " << GetParam().name;
        renderer.buffer.flush = appendToString;
        renderer.buffer.context = &sent;
        renderer.strings = described.strings;
        blankScreenModel(screen);
    }
    // A title-like screen, a clear, and a chart of 30 lines scrolling by.
    void drawAndScroll() {
        put(screen, 5, 12, "\xc9\xcd\xcd\xbb");
        put(screen, 25, 1, "row 25");
        renderUpdate(renderer, screen);
        renderClear(renderer);
        blankScreenModel(screen);
        for (int line = 0; line < 30; ++line) {
            put(screen, 24, 1, "Wed  5 ");
            put(screen, 24, 40, "X");
            renderScroll(renderer, screen);
            scrollModel(screen);
        }
        renderUpdate(renderer, screen);
        flushRenderer(renderer);
    }
    TerminalDescription described;
    TerminalRenderer renderer;
    ScreenModel screen;
    std::string sent;
};

TEST_P(TerminalTypes, NoPaddingTextOrPadCharactersReachTheTerminal) {
    drawAndScroll();
    sent += terminalEndingBytes(renderer.strings, SCREEN_ROWS, SCREEN_ROWS);
    EXPECT_EQ(sent.find("$<"), std::string::npos);
    // None of these needs pad characters: each has xon flow control or npc.
    EXPECT_EQ(sent.find('\0'), std::string::npos);
}

TEST_P(TerminalTypes, EveryClearIsFollowedByTheScrollingRegion) {
    if (!GetParam().hasRegion) {
        EXPECT_TRUE(renderer.strings.scrollRegion.empty());
        return;
    }
    drawAndScroll();
    const std::string clear = renderer.strings.clearScreen;
    const std::string region = terminfoFormat(renderer.strings.scrollRegion, 0, SCROLL_REGION_ROWS - 1);
    int clears = 0;
    for (std::size_t at = sent.find(clear); at != std::string::npos; at = sent.find(clear, at + 1)) {
        ++clears;
        EXPECT_EQ(sent.compare(at + clear.size(), region.size(), region), 0) << "clear number " << clears;
    }
    EXPECT_EQ(clears, 2);  // the first update's and the clear's
}

TEST_P(TerminalTypes, RowsAreRedrawnWhereTheTerminalCannotScrollThem) {
    if (GetParam().hasRegion) return;
    drawAndScroll();
    // Nothing that scrolls the whole terminal (row 25 with it): no line feed
    // and no scroll string; the copy is the model, row 25 included.
    EXPECT_EQ(sent.find('\n'), std::string::npos);
    for (int row = 1; row <= SCREEN_ROWS; ++row) EXPECT_EQ(shownRow(renderer, row), rowCells(screen, row)) << row;
    EXPECT_NE(sent.find("row 25"), std::string::npos);
}

// A chart line's date and its centre line are 33 cells apart: the cursor
// gets over them with the terminal's own cuf, or is addressed where it has
// none; never with a sequence of another terminal's.
TEST_P(TerminalTypes, GapsAreCrossedWithTheTerminalsOwnMoves) {
    drawAndScroll();
    EXPECT_EQ(renderer.strings.cursorForward.empty(), !GetParam().hasForward);
    const std::string overTheGap = GetParam().hasForward
                                       ? terminfoFormat(renderer.strings.cursorForward, 33, 0)
                                       : terminfoFormat(renderer.strings.cursorAddress, SCROLL_REGION_ROWS - 1, 39);
    EXPECT_NE(sent.find("5" + overTheGap + "X"), std::string::npos);
    if (!GetParam().hasForward) {
        EXPECT_EQ(sent.find("\x1b["), std::string::npos);
    }
}

TEST(TerminalDescriptions, CursorAddressingDecidesTheFullScreen) {
    int fd = open("/dev/null", O_WRONLY);
    TerminalDescription dumb = describeTerminal("dumb", fd);
    TerminalDescription unknown = describeTerminal("no-such-terminal-type", fd);
    close(fd);
    EXPECT_TRUE(dumb.described);
    EXPECT_FALSE(dumb.fullScreen);
    // An unknown type is taken for a modern terminal, with the ECMA-48 forms.
    EXPECT_FALSE(unknown.described);
    EXPECT_TRUE(unknown.fullScreen);
    EXPECT_EQ(unknown.strings.scrollRegion, ecmaTerminalStrings().scrollRegion);
}

// Where libtinfo cannot be opened the built-in forms are filled in by hand:
// the same bytes as the library makes of them.
TEST(TerminalDescriptions, BuiltInFormsWithoutTheLibraryAreTheLibrarysBytes) {
    const TerminalStrings ecma = ecmaTerminalStrings();
    const struct { int first, second; } parameters[] = {{0, 0}, {0, 79}, {23, 0}, {24, 79}, {9, 10}, {99, 999}};
    for (const std::string& pattern : {ecma.cursorAddress, ecma.scrollRegion, ecma.cursorForward}) {
        for (const auto& p : parameters) {
            EXPECT_EQ(ecmaPatternText(pattern, p.first, p.second), terminfoFormat(pattern, p.first, p.second))
                << pattern.substr(1) << " " << p.first << " " << p.second;
        }
    }
    EXPECT_EQ(ecmaPatternText("\x1b[%p1%02dH", 1, 2), "") << "a form it does not know";
}

INSTANTIATE_TEST_SUITE_P(Table, TerminalTypes, testing::ValuesIn(TERMINAL_TYPES),
                         [](const testing::TestParamInfo<TypeCase>& type) {
                             std::string name = type.param.name;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
