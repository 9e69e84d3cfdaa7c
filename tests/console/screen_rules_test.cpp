#include <gtest/gtest.h>

#include "console/console_operations.h"
#include "console/output_target.h"
#include "state/program_error.h"
#include "support/scripted_console.h"
#include "support/spaces_item.h"

namespace {

struct ScreenFixture : ::testing::Test {
    ConsoleServices console;
    KeyScript script;
    OutputTarget screen{};
    void SetUp() override {
        attachKeyScript(console, script);
        screen = screenTarget(console);
    }
    void at(int row, int column) { moveCursor(console, row, column); }
    void expectCursor(int row, int column) {
        EXPECT_EQ(console.screen.row, row);
        EXPECT_EQ(console.screen.column, column);
    }
};

TEST_F(ScreenFixture, EightyCharactersLeaveThePendingWrapColumn) {
    writeText(screen, Text(80, 'a'));
    expectCursor(1, 81);
    endLine(screen);
    expectCursor(2, 1);  // one row down, not two

    at(5, 1);
    writeText(screen, Text(81, 'b'));
    EXPECT_EQ(trimmedRow(console, 5), std::string(80, 'b'));
    EXPECT_EQ(trimmedRow(console, 6), "b");
    expectCursor(6, 2);
}

// A character that starts in column 80 stays on its row and leaves the
// cursor pending; only the next character, or a line end, leaves the row.
TEST_F(ScreenFixture, ACharacterInColumnEightyLeavesTheCursorPending) {
    struct PendingCase {
        int row;
        const char* then;  // "" for a line end, else the next characters
        int endRow;
        int endColumn;
        int lastRow;  // where the character of column 80 stands afterwards
        int nextRow;  // where the next characters stand (0: nowhere)
    };
    const PendingCase cases[] = {
        {3, "", 4, 1, 3, 0},                               // a line end: one row down, no blank row
        {3, "z", 4, 2, 3, 4},                              // one more character: column 1 of the next row
        {3, "yz", 4, 3, 3, 4},    {24, "", 24, 1, 23, 0},  // at the bottom of the region: one scroll
        {24, "z", 24, 2, 23, 24}, {25, "", 24, 1, 25, 0},  // row 25 never scrolls; the region does
        {25, "z", 24, 2, 25, 24},
    };
    for (const PendingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " then \"" + c.then + "\"");
        clearScreen(console);
        at(c.row, 1);
        putScreenCharacters(console, Text(79, 'a'));
        expectCursor(c.row, 80);
        putScreenCharacters(console, "b");  // a run of its own starting in column 80
        expectCursor(c.row, 81);
        EXPECT_EQ(trimmedRow(console, c.row), std::string(79, 'a') + "b");
        if (*c.then == '\0') {
            endLine(screen);
        } else {
            putScreenCharacters(console, c.then);
        }
        expectCursor(c.endRow, c.endColumn);
        EXPECT_EQ(trimmedRow(console, c.lastRow), std::string(79, 'a') + "b");
        if (c.nextRow != 0) {
            EXPECT_EQ(trimmedRow(console, c.nextRow), c.then);
        }
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            if (row != c.lastRow && row != c.nextRow) {
                EXPECT_EQ(trimmedRow(console, row), "") << row;
            }
        }
    }
}

// The same through the output items: a one-character item fits column 80.
TEST_F(ScreenFixture, AOneCharacterItemFitsColumnEighty) {
    at(6, 80);
    writeText(screen, "x");
    expectCursor(6, 81);
    EXPECT_EQ(screenRow(console, 6).substr(79), "x");
    writeText(screen, "y");
    expectCursor(7, 2);
    EXPECT_EQ(trimmedRow(console, 7), "y");
}

// Characters written past column 80 go on row by row, the last rows of the
// screen scrolling rows 1 to 24 as they fill.
TEST_F(ScreenFixture, LongRunsWrapRowByRowAndScrollAtTheBottom) {
    at(23, 71);
    Text run = Text(10, 'a') + Text(80, 'b') + Text(80, 'c') + "d";
    putScreenCharacters(console, run);
    EXPECT_EQ(trimmedRow(console, 21), std::string(70, ' ') + std::string(10, 'a'));
    EXPECT_EQ(trimmedRow(console, 22), std::string(80, 'b'));
    EXPECT_EQ(trimmedRow(console, 23), std::string(80, 'c'));
    EXPECT_EQ(trimmedRow(console, 24), "d");
    EXPECT_EQ(trimmedRow(console, 25), "");
    expectCursor(24, 2);
}

TEST_F(ScreenFixture, FitRuleMovesAnItemThatDoesNotFit) {
    at(3, 75);
    writeText(screen, "0123456789");
    EXPECT_EQ(trimmedRow(console, 3), "");
    EXPECT_EQ(trimmedRow(console, 4), "0123456789");

    at(7, 75);
    writeText(screen, "");
    expectCursor(7, 75);  // an empty item does nothing

    at(8, 75);
    writeText(screen, "123456");  // exactly fits columns 75..80
    EXPECT_EQ(screenRow(console, 8).substr(74), "123456");
    expectCursor(8, 81);

    at(9, 1);
    writeText(screen, Text(100, 'x'));  // longer than a row: wraps from column 1
    EXPECT_EQ(trimmedRow(console, 9), std::string(80, 'x'));
    EXPECT_EQ(trimmedRow(console, 10), std::string(20, 'x'));
}

TEST_F(ScreenFixture, LineEndsScrollRowsOneToTwentyFourOnly) {
    for (int row = 1; row <= 25; ++row) {
        at(row, 1);
        writeText(screen, "row" + std::to_string(row));
    }
    at(24, 10);
    endLine(screen);
    expectCursor(24, 1);
    EXPECT_EQ(trimmedRow(console, 1), "row2");
    EXPECT_EQ(trimmedRow(console, 23), "row24");
    EXPECT_EQ(trimmedRow(console, 24), "");
    EXPECT_EQ(trimmedRow(console, 25), "row25");
    ASSERT_EQ(script.scrolledOff.size(), 1u);
    EXPECT_EQ(script.scrolledOff[0], "row1");

    at(25, 3);
    endLine(screen);
    expectCursor(24, 1);
    EXPECT_EQ(trimmedRow(console, 1), "row3");
    EXPECT_EQ(trimmedRow(console, 25), "row25");

    at(12, 4);
    endLine(screen);
    expectCursor(13, 1);
}

// A Ctrl+C that the display meets while it scrolls (a long chart) leaves the
// line end finished: the last line stays whole and the cursor is below it.
TEST_F(ScreenFixture, BreakDuringTheScrollFinishesTheLineEnd) {
    console.display.rowsScrolling = [](void*, const ScreenModel&) { throw BreakRequest{}; };
    at(24, 1);
    writeText(screen, "Tue 14 last line");
    EXPECT_THROW(endLine(screen), BreakRequest);
    EXPECT_EQ(trimmedRow(console, 23), "Tue 14 last line");
    EXPECT_EQ(trimmedRow(console, 24), "");
    expectCursor(24, 1);
}

TEST_F(ScreenFixture, WritingOnRowTwentyFivePastTheEndScrollsTheRegion) {
    at(25, 80);
    writeText(screen, "ab");  // does not fit: line end first, row 25 becomes 24 and scrolls
    expectCursor(24, 3);
    EXPECT_EQ(trimmedRow(console, 24), "ab");
}

TEST_F(ScreenFixture, TabToColumn) {
    struct TabCase {
        int startColumn;
        int tab;
        int endRow;
        int endColumn;
    };
    const TabCase cases[] = {
        {10, 5, 11, 5},                                      // already past: line end, then 4 spaces
        {10, 81, 11, 1},                                     // 81 wraps to column 1, after a line end
        {1, 81, 10, 1},                                      // already in column 1: nothing
        {4, 0, 11, 1},                                       // 0 acts as 1
        {4, -7, 11, 1},  {4, 20, 10, 20}, {20, 20, 10, 20},  // reached: writes nothing
    };
    for (const TabCase& c : cases) {
        at(10, c.startColumn);
        tabToColumn(screen, static_cast<std::int16_t>(c.tab));
        expectCursor(c.endRow, c.endColumn);
    }
    at(1, 76);
    writeText(screen, "abcde");
    tabToColumn(screen, 5);  // from the pending-wrap column
    expectCursor(2, 5);
}

TEST_F(ScreenFixture, WriteSpacesReducesModuloTheWidth) {
    at(2, 1);
    writeSpaces(screen, 85);
    expectCursor(2, 6);
    writeSpaces(screen, -3);
    expectCursor(2, 6);
    writeSpaces(screen, 80);
    expectCursor(2, 6);
}

TEST_F(ScreenFixture, ClearScreenBlanksAllRowsAndHomesTheCursor) {
    at(25, 1);
    writeText(screen, "bottom");
    at(1, 1);
    writeText(screen, "top");
    clearScreen(console);
    expectCursor(1, 1);
    EXPECT_EQ(screenText(console), std::string(25, '\n'));
    EXPECT_EQ(script.clears, 1);
}

TEST_F(ScreenFixture, MoveCursorRefusesPositionsOffTheScreen) {
    const int bad[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, -1}};
    for (const auto& position : bad) {
        try {
            moveCursor(console, position[0], position[1]);
            ADD_FAILURE() << position[0] << "," << position[1];
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.number, ILLEGAL_FUNCTION_CALL);
        }
    }
    moveCursor(console, 25, 80);
    expectCursor(25, 80);
}

TEST_F(ScreenFixture, NumbersAreItemsUnderTheFitRule) {
    at(4, 76);
    writeNumber(screen, 1988.0f);  // " 1988 " is 6 long, 5 columns left
    EXPECT_EQ(trimmedRow(console, 5), " 1988");
    expectCursor(5, 7);
}

TEST_F(ScreenFixture, KeysComeInOrderAfterTheScreenIsShown) {
    script.keys = {" ", extendedKey(SCAN_F1), "\r"};
    EXPECT_EQ(readKey(console), " ");
    const Text f1 = readKey(console);
    ASSERT_EQ(f1.size(), 2u);
    EXPECT_EQ(codeAt(f1, 0), 0);
    EXPECT_EQ(codeAt(f1, 1), 59);
    EXPECT_EQ(readKey(console), "\r");
    EXPECT_EQ(script.presents, 3);  // the screen is shown before every key read
    EXPECT_THROW(readKey(console), InputEnded);
    script.keys = {"\x03"};
    EXPECT_THROW(readKey(console), BreakRequest);
}

TEST(TextHelpers, CharacterTexts) {
    EXPECT_EQ(characterText(0), Text(1, '\0'));
    EXPECT_EQ(codeAt(characterText(255), 0), 255);
    EXPECT_THROW(characterText(256), ProgramError);
    EXPECT_THROW(characterText(-1), ProgramError);
}

}  // namespace
