// The renderer: what it sends to the terminal for changes of the model.
#include "platform/terminal/terminal_renderer.h"
#include "support/string_output.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

void blank(ScreenModel& screen) { blankScreenModel(screen); }

void put(ScreenModel& screen, int row, int column, const char* text) {
    writeScreenCells(screen, row, column, reinterpret_cast<const std::uint8_t*>(text),
                     static_cast<int>(std::strlen(text)));
}

class RendererTest : public testing::Test {
protected:
    void SetUp() override {
        renderer.buffer.flush = appendToString;
        renderer.buffer.context = &sent;
        renderer.strings = ecmaTerminalStrings();
        blank(screen);
        present();  // the first update sets up the terminal's screen
        sent.clear();
    }
    void present() {
        renderUpdate(renderer, screen);
        flushRenderer(renderer);
    }
    std::string sent;
    TerminalRenderer renderer;
    ScreenModel screen;
};

TEST(Renderer, FirstUpdateSetsTheRegionClearsAndDraws) {
    std::string sent;
    TerminalRenderer renderer;
    renderer.buffer.flush = appendToString;
    renderer.buffer.context = &sent;
    renderer.strings = ecmaTerminalStrings();
    ScreenModel screen;
    blank(screen);
    put(screen, 1, 1, "Hi");
    screen.column = 3;
    renderUpdate(renderer, screen);
    EXPECT_TRUE(sent.empty()) << "nothing goes out before the flush";
    flushRenderer(renderer);
    // The region after the clear, which may reset it; the cursor moved after
    // that, as csr leaves it where the terminal likes.
    EXPECT_EQ(sent, "\x1b[H\x1b[2J\x1b[1;24r\x1b[1;1HHi");
}

TEST_F(RendererTest, SendsOnlyTheChangedCells) {
    put(screen, 11, 34, "TRIPULSARIUM");
    screen.row = 12;
    present();
    EXPECT_EQ(sent, "\x1b[11;34HTRIPULSARIUM\x1b[12;1H");
}

// Between two changes in a row the cursor gets over the unchanged cells by
// the shortest way: the cells written again, a move right by a count or cell
// by cell, or an address; a tie writes the cells.
TEST_F(RendererTest, GapsInARowTakeTheShortestWayOver) {
    const std::string box = "\xcd";  // a double line, 3 bytes in UTF-8
    const struct {
        const char* name;
        std::string cursorForward;
        std::string cursorForwardOne;
        std::string gap;
        std::string over;  // what is sent between "ab" and "cd"
    } cases[] = {
        {"two blanks", "\x1b[%p1%dC", "\x1b[C", "  ", "  "},
        {"four blanks, as long as the move", "\x1b[%p1%dC", "\x1b[C", "    ", "    "},
        {"five blanks", "\x1b[%p1%dC", "\x1b[C", "     ", "\x1b[5C"},
        {"far", "\x1b[%p1%dC", "\x1b[C", std::string(36, ' '), "\x1b[36C"},
        {"two box cells", "\x1b[%p1%dC", "\x1b[C", box + box, "\x1b[2C"},
        {"far, no cuf", "", "\x1b[C", std::string(36, ' '), "\x1b[3;39H"},
        {"one box cell, no cuf", "", "\x1b[C", box, "\xe2\x95\x90"},
        {"two box cells, a short cuf1", "",
         "\x1b"
         "C",
         box + box,
         "\x1b"
         "C\x1b"
         "C"},
        {"three box cells, neither", "", "", box + box + box, "\x1b[3;6H"},
    };
    for (const auto& c : cases) {
        renderer.strings.cursorForward = c.cursorForward;
        renderer.strings.cursorForwardOne = c.cursorForwardOne;
        blank(screen);
        forgetShownScreen(renderer);
        put(screen, 3, 3, c.gap.c_str());
        present();
        sent.clear();
        put(screen, 3, 1, "ab");
        put(screen, 3, 3 + static_cast<int>(c.gap.size()), "cd");
        screen.row = 3;
        screen.column = 5 + static_cast<int>(c.gap.size());
        present();
        EXPECT_EQ(sent, "\x1b[3;1Hab" + c.over + "cd") << c.name;
    }
}

// The cells are compared eight at a time; a run that spans two such groups,
// or the two words of the row, still goes out as one piece, and one that
// ends in column 80 leaves the cursor to be addressed.
TEST_F(RendererTest, RunsGoOutWholeWhereverTheyStartAndEnd) {
    const struct {
        int column;
        const char* text;
        const char* sent;
    } cases[] = {
        {6, "abcdef", "\x1b[3;6Habcdef\x1b[4;1H"},
        {60, "abcdefghij", "\x1b[3;60Habcdefghij\x1b[4;1H"},
        {75, "uvwxyz", "\x1b[3;75Huvwxyz\x1b[4;1H"},
    };
    for (const auto& c : cases) {
        blank(screen);
        present();
        sent.clear();
        put(screen, 3, c.column, c.text);
        screen.row = 4;
        screen.column = 1;
        present();
        EXPECT_EQ(sent, c.sent) << c.column;
        blank(screen);
        present();
        sent.clear();
    }
}

TEST_F(RendererTest, NoChangeSendsNothing) {
    put(screen, 5, 5, "x");
    screen.row = 5;
    screen.column = 6;
    present();
    sent.clear();
    present();
    EXPECT_EQ(sent, "");
}

TEST_F(RendererTest, BoxCharactersGoOutAsUtf8OrStandIns) {
    put(screen, 1, 1, "\xc9\xcd\xbb");
    screen.column = 4;
    present();
    EXPECT_EQ(sent, "╔═╗");
    sent.clear();
    renderer.utf8 = false;
    std::setlocale(LC_CTYPE, "C");  // whose character set lacks the boxes
    forgetShownScreen(renderer);
    present();
    EXPECT_EQ(sent, "\x1b[H\x1b[2J\x1b[1;24r\x1b[1;1H+-+");
}

TEST_F(RendererTest, PendingWrapCursorIsShownInColumn80) {
    screen.row = 7;
    screen.column = 81;
    present();
    EXPECT_EQ(sent, "\x1b[7;80H");
}

TEST_F(RendererTest, ScrollUsesTheRegionAndKeepsTheCopyInStep) {
    put(screen, 24, 1, "line");
    screen.row = 24;
    screen.column = 5;
    EXPECT_FALSE(renderScroll(renderer, screen));
    flushRenderer(renderer);
    // The new row is shown first, then one line feed at the region's bottom.
    EXPECT_EQ(sent, "\x1b[24;1Hline\n\r");
    sent.clear();
    // The model scrolls the same way: nothing is left to send but the cursor.
    scrollScreenModel(screen);
    screen.column = 1;
    present();
    EXPECT_EQ(sent, "");
}

TEST_F(RendererTest, RowTwentyFiveIsLeftAloneByScrolling) {
    put(screen, 25, 1, "status");
    present();
    sent.clear();
    renderScroll(renderer, screen);
    scrollScreenModel(screen);
    present();
    EXPECT_EQ(shownRow(renderer, 25), rowCells(screen, 25));
    EXPECT_EQ(sent.find("status"), std::string::npos);
}

TEST_F(RendererTest, LongOutputIsWrittenOutWhenTheBufferIsFull) {
    renderer.bufferBound = 64;
    bool flushed = false;
    for (int line = 0; line < 10 && !flushed; ++line) {
        put(screen, 24, 1, "a chart line of some length");
        flushed = renderScroll(renderer, screen);
        scrollScreenModel(screen);
    }
    EXPECT_TRUE(flushed);
    EXPECT_GT(sent.size(), 64u);
    EXPECT_EQ(renderer.buffer.size, 0u);
}

TEST_F(RendererTest, ClearSendsTheClearAndBlanksTheCopy) {
    put(screen, 2, 2, "x");
    present();
    sent.clear();
    renderClear(renderer);
    blank(screen);
    present();
    EXPECT_EQ(sent, "\x1b[H\x1b[2J\x1b[1;24r\x1b[1;1H");
}

TEST_F(RendererTest, BottomRightCellIsSkippedWhereItWouldScroll) {
    renderer.strings.lastColumnSafe = false;
    put(screen, 25, 79, "ab");
    screen.row = 25;
    screen.column = 81;
    present();
    EXPECT_EQ(sent, "\x1b[25;79Ha");
}

TEST(Renderer, EndingResetsRegionAndLeavesCursorBelow) {
    TerminalStrings strings = ecmaTerminalStrings();
    EXPECT_EQ(terminalEndingBytes(strings, 25, 19), "\x1b[1;25r\x1b[19;1H\r\n\x1b[?1l\x1b>");
    EXPECT_EQ(terminalEndingBytes(strings, 40, 0), "\x1b[1;40r\x1b[1;1H\x1b[?1l\x1b>");
}

}  // namespace
