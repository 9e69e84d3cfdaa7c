// List input: typed lines, the values they give and what the screen shows,
// "Redo from start" and the error messages included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/list_input.h"
#include "state/program_error.h"
#include "support/scripted_console.h"

namespace {

const std::vector<InputItem> THREE_NUMBERS = {InputItem::Number, InputItem::Number, InputItem::Number};
const std::vector<InputItem> ONE_NUMBER = {InputItem::Number};
const std::vector<InputItem> ONE_TEXT = {InputItem::Text};

// One dialog: what is typed, what comes back and what the screen shows. Lines before the last are
// refused, so a case with several lines also checks the repeated prompts.
struct ListCase {
    const char* name;
    std::vector<InputItem> items;
    std::string typed;                // lines ended by '\n'; the last one fits
    std::vector<float> numbers;       // the values of the number items
    std::vector<Text> texts;          // the values of the text items
    std::vector<std::string> screen;  // rows 1.. afterwards, trailing blanks cut
};

const std::string REDO = "Redo from start";

class ListInputFixture : public ::testing::Test {
protected:
    void SetUp() override { attachKeyScript(console, script); }
    KeyScript script;
    ConsoleServices console;
};

// A refused line is followed by an empty row, the error's text if there is one, the redo message
// and the prompt again. For "1E400" that gives the line on row 1, nothing on row 2, "Overflow" on
// 3, the redo message on 4 and the new prompt on 5. A wrong field count has no error text, so its
// prompt returns on row 4.
TEST_F(ListInputFixture, LinesGiveTheirValuesOrAreAskedForAgain) {
    const ListCase cases[] = {
        {"three numbers", THREE_NUMBERS, "1,12,1988\n", {1, 12, 1988}, {}, {"Date? 1,12,1988", ""}},
        {"blanks around every field and inside the year",
         THREE_NUMBERS,
         "  1 ,  12 , 19 88  \n",
         {1, 12, 1988},
         {},
         {"Date?   1 ,  12 , 19 88", ""}},
        {"two commas", THREE_NUMBERS, ",,\n", {0, 0, 0}, {}, {"Date? ,,", ""}},
        {"too few fields", THREE_NUMBERS, "1,12\n3,4,5\n", {3, 4, 5}, {}, {"Date? 1,12", "", REDO, "Date? 3,4,5", ""}},
        {"too many fields",
         THREE_NUMBERS,
         "1,12,1988,5\n3,4,5\n",
         {3, 4, 5},
         {},
         {"Date? 1,12,1988,5", "", REDO, "Date? 3,4,5", ""}},
        {"letters", THREE_NUMBERS, "a,b,c\n3,4,5\n", {3, 4, 5}, {}, {"Date? a,b,c", "", REDO, "Date? 3,4,5", ""}},
        {"the empty line for three", THREE_NUMBERS, "\n3,4,5\n", {3, 4, 5}, {}, {"Date?", "", REDO, "Date? 3,4,5", ""}},
        {"the empty line for one number", ONE_NUMBER, "\n", {0}, {}, {"Date?", ""}},
        {"5x", ONE_NUMBER, "5x\n5\n", {5}, {}, {"Date? 5x", "", REDO, "Date? 5", ""}},
        {"1E400", ONE_NUMBER, "1E400\n5\n", {5}, {}, {"Date? 1E400", "", "Overflow", REDO, "Date? 5", ""}},
        {"beyond single precision",
         ONE_NUMBER,
         "1e39\n-3.5E38\n3E38\n",
         {3E38f},
         {},
         {"Date? 1e39", "", "Overflow", REDO, "Date? -3.5E38", "", "Overflow", REDO, "Date? 3E38", ""}},
        {"1.5%", ONE_NUMBER, "1.5%\n15%\n", {15}, {}, {"Date? 1.5%", "", "Type mismatch", REDO, "Date? 15%", ""}},
        {"hexadecimal", ONE_NUMBER, "&H1F\n", {31}, {}, {"Date? &H1F", ""}},
        {"octal", ONE_NUMBER, "&O17\n", {15}, {}, {"Date? &O17", ""}},
        {"a text with blanks around it", ONE_TEXT, "  p  \n", {}, {"p"}, {"Date?   p", ""}},
        {"a quoted text", ONE_TEXT, "\"a,b\"\n", {}, {"a,b"}, {"Date? \"a,b\"", ""}},
        {"an unquoted comma", ONE_TEXT, "a,b\nab\n", {}, {"ab"}, {"Date? a,b", "", REDO, "Date? ab", ""}},
        {"the empty line for one text", ONE_TEXT, "\n", {}, {""}, {"Date?", ""}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        attachKeyScript(console, script);
        typeKeys(script, c.typed);
        std::vector<InputValue> values = inputList(console, "Date", true, c.items);
        // The lines were taken up to the last one, so the refused ones were really asked for again
        // and none was left unread.
        EXPECT_TRUE(script.keys.empty());
        ASSERT_EQ(values.size(), c.items.size());
        std::size_t number = 0;
        // Numbers and texts are counted apart, as the expected values stand in two lists while the
        // result keeps the order of the items.
        std::size_t text = 0;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            if (c.items[i] == InputItem::Number) {
                EXPECT_EQ(values[i].number, c.numbers[number++]) << "item " << i;
            } else {
                EXPECT_EQ(values[i].text, c.texts[text++]) << "item " << i;
            }
        }
        for (std::size_t row = 0; row < c.screen.size(); ++row) {
            EXPECT_EQ(trimmedRow(console, static_cast<int>(row) + 1), c.screen[row]) << "row " << row + 1;
        }
        // The last expected row is the empty one where the cursor waits, so the length of the list
        // is also the cursor's row.
        EXPECT_EQ(console.screen.row, static_cast<int>(c.screen.size()));
        EXPECT_EQ(console.screen.column, 1);
    }
}

TEST_F(ListInputFixture, ThePromptIsWrittenWithoutTheFitRuleAndTheMarkIsOptional) {
    moveCursor(console, 1, 75);
    typeKeys(script, "x\n");
    // Ten characters from column 75 do not fit in the six cells left. A single item would move
    // whole to the next row, but the prompt is split after F. With false no question mark follows,
    // so the typed x stands right behind the J.
    std::vector<InputValue> values = inputList(console, "ABCDEFGHIJ", false, ONE_TEXT);
    EXPECT_EQ(values[0].text, "x");
    EXPECT_EQ(trimmedRow(console, 1), Text(74, ' ') + "ABCDEF");
    EXPECT_EQ(trimmedRow(console, 2), "GHIJx");
}

TEST_F(ListInputFixture, APromptEndingInColumn80StartsTheLineOnTheNextRow) {
    moveCursor(console, 24, 1);
    typeKeys(script, "7\n");
    // 78 dashes and "? " fill row 24 exactly. Typing the 7 needs a new row, which scrolls the
    // prompt to row 23, and the Enter scrolls it once more to row 22.
    std::vector<InputValue> values = inputList(console, Text(78, '-'), true, ONE_NUMBER);
    EXPECT_EQ(values[0].number, 7);
    EXPECT_EQ(trimmedRow(console, 22), Text(78, '-') + "?");
    EXPECT_EQ(trimmedRow(console, 23), "7");
    EXPECT_EQ(trimmedRow(console, 24), "");
    EXPECT_EQ(console.screen.row, 24);
}

TEST_F(ListInputFixture, AnEmptyLineAfterAPromptEndingInColumn80MovesDownOneRow) {
    moveCursor(console, 10, 1);
    typeKeys(script, "\n");
    inputList(console, Text(78, '-'), true, ONE_NUMBER);
    EXPECT_EQ(trimmedRow(console, 10), Text(78, '-') + "?");
    // The prompt has filled row 10 and its wrap is still pending. The Enter on an empty line uses
    // up that one step, so the cursor goes to row 11 and not to row 12.
    EXPECT_EQ(console.screen.row, 11);
    EXPECT_EQ(console.screen.column, 1);
}

TEST_F(ListInputFixture, RedoAtTheBottomScrollsAndPromptsAgain) {
    moveCursor(console, 24, 1);
    // From row 24 four line ends scroll: after the refused line, after the empty row, after the
    // redo message and after the accepted line. The first prompt therefore ends on row 24 - 4 =
    // 20.
    typeKeys(script, "5x\n6\n");
    std::vector<InputValue> values = inputList(console, "N", true, ONE_NUMBER);
    EXPECT_EQ(values[0].number, 6);
    EXPECT_EQ(trimmedRow(console, 20), "N? 5x");
    EXPECT_EQ(trimmedRow(console, 21), "");
    EXPECT_EQ(trimmedRow(console, 22), REDO);
    EXPECT_EQ(trimmedRow(console, 23), "N? 6");
    EXPECT_EQ(trimmedRow(console, 24), "");
}

TEST_F(ListInputFixture, CtrlCDuringTheLineIsPassedOn) {
    typeKeys(script, "12\x03");
    // The break leaves inputList as an exception; it is not treated as a line to refuse, so no
    // redo message follows.
    EXPECT_THROW(inputList(console, "N", true, ONE_NUMBER), BreakRequest);
    EXPECT_EQ(trimmedRow(console, 1), "N? 12");
    // "N? 12" takes five cells, and the cursor stays right behind it on the same row.
    EXPECT_EQ(console.screen.column, 6);
}

}  // namespace
