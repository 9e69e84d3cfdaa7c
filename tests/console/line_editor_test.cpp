// The line editor: key scripts and the line and screen they leave.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console_operations.h"
#include "console/line_editor.h"
#include "state/program_error.h"
#include "support/scripted_console.h"

namespace {

using Keys = std::vector<Text>;

const Text BACKSPACE = "\b";
const Text TAB = "\t";
const Text ESC = "\x1b";
const Text ENTER = "\r";
// An extended key is a text that begins with '\0'. The press method relies on this to tell it from
// several typed characters.
const Text INS = extendedKey(SCAN_INS);
const Text DEL = extendedKey(SCAN_DEL);
const Text LEFT = extendedKey(SCAN_LEFT);
const Text RIGHT = extendedKey(SCAN_RIGHT);
const Text HOME = extendedKey(SCAN_HOME);
const Text END = extendedKey(SCAN_END);
const Text CTRL_LEFT = extendedKey(SCAN_CTRL_LEFT);
const Text CTRL_RIGHT = extendedKey(SCAN_CTRL_RIGHT);
const Text CTRL_END = extendedKey(SCAN_CTRL_END);

class LineEditorFixture : public ::testing::Test {
protected:
    void SetUp() override { attachKeyScript(console, script); }

    // Each element is a key; texts of several characters are typed one by one.
    void press(const Keys& keys) {
        for (const Text& key : keys) {
            // A text of several characters is split into single keys unless it begins with '\0'.
            // An extended key has to go in whole, as its second character would otherwise arrive
            // as a key of its own.
            if (key.size() > 1 && key[0] != '\0') {
                typeKeys(script, key);
            } else {
                script.keys.push_back(key);
            }
        }
    }

    // Queues the keys and the closing Enter before the editor runs, because editLine takes them
    // from the script and returns on Enter. Cases therefore leave the Enter out.
    Text edit(const Keys& keys) {
        press(keys);
        script.keys.push_back(ENTER);
        return editLine(console);
    }

    KeyScript script;
    ConsoleServices console;
};

struct EditCase {
    const char* name;
    Keys keys;
    Text line;
    // The total for the whole case, not for a single key.
    int bells;
};

// Typing overwrites until Ins switches to inserting; a second Ins, a cursor key, Ctrl+End or Esc
// switches back, while Backspace does not. In "Backspace keeps insert mode" Left ends the first
// insert mode and stands on c, Ins starts it anew, Backspace removes b, and XY goes in before c:
// "aXYc".
TEST_F(LineEditorFixture, KeysEditTheLine) {
    // Some results are easy to mistake. Backspace at the start removes the character under the
    // cursor, as Del does. Tab goes to the next multiple of 8 and, when overwriting, blanks what
    // it passes: "abcdefghij" keeps only "ij" after eight blanks. Inserting, it pushes the text
    // right instead. Right at the end adds a blank that stays in the line. Ctrl+Right from the
    // last word goes to the end of the line.
    const EditCase cases[] = {
        {"typing", {"abc"}, "abc", 0},
        {"overwrite", {"abc", HOME, "X"}, "Xbc", 0},
        {"overwrite past the end", {"abc", LEFT, "XYZ"}, "abXYZ", 0},
        {"insert", {"abc", HOME, INS, "XY"}, "XYabc", 0},
        {"Ins twice is overwrite", {"abc", HOME, INS, INS, "X"}, "Xbc", 0},
        {"Right ends insert mode", {"abc", HOME, INS, "X", RIGHT, "Y"}, "XaYc", 0},
        {"Home ends insert mode", {"abc", INS, HOME, "X"}, "Xbc", 0},
        {"Ctrl+End ends insert mode", {"abc", LEFT, INS, CTRL_END, HOME, "X"}, "Xb", 0},
        {"Esc ends insert mode", {"ab", INS, ESC, "xy", HOME, "z"}, "zy", 0},
        {"Backspace", {"abc", BACKSPACE}, "ab", 0},
        {"Backspace inside", {"abcd", LEFT, LEFT, BACKSPACE}, "acd", 0},
        {"Backspace at the start", {"abc", HOME, BACKSPACE}, "bc", 0},
        {"Backspace at the start twice", {"abc", HOME, BACKSPACE, BACKSPACE}, "c", 0},
        {"Backspace on the empty line", {BACKSPACE, "a"}, "a", 0},
        {"Backspace keeps insert mode", {"abc", INS, LEFT, INS, BACKSPACE, "XY"}, "aXYc", 0},
        {"Del", {"abc", HOME, DEL}, "bc", 0},
        {"Del at the end", {"abc", DEL}, "abc", 0},
        {"Left at the start", {"ab", HOME, LEFT, "X"}, "Xb", 0},
        {"Right adds blanks at the end", {"ab", RIGHT, RIGHT, "c"}, "ab  c", 0},
        {"Right alone keeps the blank", {RIGHT}, " ", 0},
        {"End", {"abc", HOME, END, "d"}, "abcd", 0},
        {"Ctrl+Left", {"one two", CTRL_LEFT, "X"}, "one Xwo", 0},
        {"Ctrl+Left over blanks", {"one two  ", CTRL_LEFT, "X"}, "one Xwo  ", 0},
        {"Ctrl+Left twice", {"one two", CTRL_LEFT, CTRL_LEFT, "X"}, "Xne two", 0},
        {"Ctrl+Left with no word before", {"  ", CTRL_LEFT, "X"}, "X ", 0},
        {"Ctrl+Right", {"one two", HOME, CTRL_RIGHT, "X"}, "one Xwo", 0},
        {"Ctrl+Right over punctuation", {"a,,b", HOME, CTRL_RIGHT, "X"}, "a,,X", 0},
        {"Ctrl+Right at the last word", {"one two", HOME, CTRL_RIGHT, CTRL_RIGHT, "X"}, "one twoX", 0},
        {"Ctrl+End", {"abcdef", HOME, RIGHT, RIGHT, CTRL_END}, "ab", 0},
        {"Esc", {"abc", ESC, "d"}, "d", 0},
        {"Tab from the start", {TAB, "x"}, "        x", 0},
        {"Tab to the next multiple of 8", {"ab", TAB, "x"}, "ab      x", 0},
        {"Tab in overwrite mode", {"abcdefghij", HOME, TAB}, "        ij", 0},
        {"Tab in insert mode", {"abc", HOME, INS, TAB}, "        abc", 0},
        {"Tab from a multiple of 8", {"abcdefgh", TAB, "x"}, "abcdefgh        x", 0},
        {"Enter takes the whole line", {"abc", HOME, RIGHT}, "abc", 0},
        {"function keys are silent",
         {"a", extendedKey(59), extendedKey(64), extendedKey(68), extendedKey(133), extendedKey(134), "b"},
         "ab",
         0},
        {"other keys ring",
         {"a", extendedKey(72), extendedKey(80), extendedKey(119), extendedKey(45), "\x01", Text(1, '\0'), "b"},
         "ab",
         6},
        {"codes 127 and above are characters", {"\x7f\x80\xff"}, "\x7f\x80\xff", 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        attachKeyScript(console, script);
        // The script is shared by all cases, and the bells are compared case by case, so the count
        // starts again here.
        script.bells = 0;
        EXPECT_EQ(edit(c.keys), c.line);
        EXPECT_EQ(script.bells, c.bells);
        // Nothing may be left over: a key that ended the line early would leave the rest, the
        // Enter included, in the queue.
        EXPECT_TRUE(script.keys.empty());
    }
}

struct LimitCase {
    const char* name;
    Keys keys;  // pressed after 255 characters x
    Text tail;  // the end of the line that results
    std::size_t length;
};

// A full line refuses with one bell whatever would make it longer, and stays as it was.
// Overwriting inside adds nothing and still works, so y replaces the last x. For the Tab, two
// steps left of 255 is position 253; the next multiple of 8 is 256, beyond the limit, so not even
// the two x passed over are blanked.
TEST_F(LineEditorFixture, TheLineHoldsAtMost255Characters) {
    const LimitCase cases[] = {
        {"a 256th character", {"y"}, "xx", 255},
        {"Right at the end", {RIGHT}, "xx", 255},
        {"insert inside", {HOME, INS, "y"}, "xx", 255},
        {"overwrite inside still types", {LEFT, "y"}, "xy", 255},
        {"Tab that would grow the line", {LEFT, LEFT, TAB}, "xx", 255},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        attachKeyScript(console, script);
        script.bells = 0;
        // The 255 characters are one element here; the press method types them one by one.
        Keys keys = {Text(255, 'x')};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        Text line = edit(keys);
        EXPECT_EQ(line.size(), c.length);
        EXPECT_EQ(line.substr(line.size() - 2), c.tail);
        // The one silent case is found by its name, so this text must stay equal to the one in the
        // table.
        bool expectBell = std::string(c.name) != "overwrite inside still types";
        EXPECT_EQ(script.bells, expectBell ? 1 : 0);
    }
}

TEST_F(LineEditorFixture, TheLineRunsOverSeveralRowsAndErasedCellsBecomeBlank) {
    putScreenCharacters(console, "? ");
    Text typed(100, 'a');
    // The prompt takes two cells, so 78 of the 100 characters fit on row 1 and 22 go to row 2.
    // Three Backspaces leave 19 there, with the cursor after them in column 20.
    Text line = edit({typed, HOME, "Z", END, BACKSPACE, BACKSPACE, BACKSPACE});
    EXPECT_EQ(line, "Z" + Text(96, 'a'));
    EXPECT_EQ(trimmedRow(console, 1), "? Z" + Text(77, 'a'));
    EXPECT_EQ(trimmedRow(console, 2), Text(19, 'a'));
    EXPECT_EQ(console.screen.row, 2);
    EXPECT_EQ(console.screen.column, 20);
}

TEST_F(LineEditorFixture, AtTheBottomTheScreenScrollsAndTheLineIsFollowed) {
    putScreenCharacters(console, "top");
    moveCursor(console, 24, 1);
    putScreenCharacters(console, "> ");
    // After "> " row 24 has room for 78 of the 85 characters, so the screen scrolls once and the
    // line now starts on row 23. Home must find it there: Z lands on row 23, and the e goes after
    // the seven b on row 24.
    Text line = edit({Text(85, 'b'), HOME, "Z", END, "e"});
    EXPECT_EQ(line, "Z" + Text(84, 'b') + "e");
    ASSERT_EQ(script.scrolledOff, std::vector<std::string>{"top"});
    EXPECT_EQ(trimmedRow(console, 23), "> Z" + Text(77, 'b'));
    EXPECT_EQ(trimmedRow(console, 24), Text(7, 'b') + "e");
    EXPECT_EQ(console.screen.row, 24);
    EXPECT_EQ(console.screen.column, 9);
}

// Row 25 does not scroll with the others. When it is full the line goes on in row 24, above it,
// and Home still returns to row 25.
TEST_F(LineEditorFixture, ALineStartingOnRow25ContinuesOnRow24) {
    moveCursor(console, 25, 1);
    Text line = edit({Text(85, 'c'), HOME, "Z"});
    EXPECT_EQ(line, "Z" + Text(84, 'c'));
    EXPECT_EQ(trimmedRow(console, 25), "Z" + Text(79, 'c'));
    EXPECT_EQ(trimmedRow(console, 24), Text(5, 'c'));
}

TEST_F(LineEditorFixture, ALineEndingInColumn80LeavesThePendingWrap) {
    moveCursor(console, 24, 1);
    Text line = edit({Text(80, 'd')});
    EXPECT_EQ(line, Text(80, 'd'));
    // The cursor was shown on a new row below; the line itself moved up.
    EXPECT_EQ(trimmedRow(console, 23), Text(80, 'd'));
    // While the line is edited, the cursor after the 80th character needs a row below, which
    // scrolls the screen by one. Once Enter is read, the position is column 81 of the line's own
    // row: the wrap is still to come, so a following line end does not skip a row.
    EXPECT_EQ(console.screen.row, 23);
    EXPECT_EQ(console.screen.column, 81);
}

// The lambda that records the cursor captures nothing and ignores its context, so it finds the
// vector through this pointer. It is set only while the test below edits, as the vector is local
// to it.
std::vector<std::pair<int, int>>* recordedCursors = nullptr;

TEST_F(LineEditorFixture, TheScreenCursorFollowsTheLineCursor) {
    std::vector<std::pair<int, int>> cursors;
    recordedCursors = &cursors;
    console.display.present = [](void*, const ScreenModel& screen) {
        recordedCursors->emplace_back(screen.row, screen.column);
    };
    moveCursor(console, 3, 78);
    edit({"abc", LEFT, HOME, END, CTRL_LEFT});
    recordedCursors = nullptr;
    // The cursor is shown once before each key is read: seven keys and the Enter give eight
    // positions. Typing abc from column 78 goes over 79 and 80 to column 1 of row 4; then Left,
    // Home, End and Ctrl+Left give the last four.
    const std::vector<std::pair<int, int>> expected = {{3, 78}, {3, 79}, {3, 80}, {4, 1},
                                                       {3, 80}, {3, 78}, {4, 1},  {3, 78}};
    EXPECT_EQ(cursors, expected);
}

TEST_F(LineEditorFixture, CtrlCLeavesTheCursorAtTheEndOfTheLineAndIsPassedOn) {
    moveCursor(console, 5, 10);
    // Home puts the cursor back in column 10. Ctrl+C must still move it behind "abcd", to column
    // 14, before the exception leaves, so that later output does not write over the line.
    press({"abcd", HOME, "\x03"});
    EXPECT_THROW(editLine(console), BreakRequest);
    EXPECT_EQ(trimmedRow(console, 5), Text(9, ' ') + "abcd");
    EXPECT_EQ(console.screen.row, 5);
    EXPECT_EQ(console.screen.column, 14);
}

}  // namespace
