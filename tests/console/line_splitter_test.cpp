// Splitting typed lines into the expected items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_splitter.h"

namespace {

const std::vector<InputItem> THREE_NUMBERS = {InputItem::Number, InputItem::Number, InputItem::Number};
const std::vector<InputItem> ONE_NUMBER = {InputItem::Number};
const std::vector<InputItem> ONE_TEXT = {InputItem::Text};

// A line with the items it is split into and the values expected. Numbers and texts stand in
// separate lists, each in the order of its own kind.
struct AcceptedCase {
    Text line;
    std::vector<InputItem> items;
    std::vector<float> numbers;  // for number items, in order
    std::vector<Text> texts;     // for text items, in order
};

// Blanks, tabs and line feeds around a field are dropped, and blanks inside a number too: "19 88"
// is 1988. An empty field gives 0 or the empty text. Quotes keep commas and outer blanks, and a
// quote left open runs to the end of the line.
TEST(SplitLine, AcceptsLinesThatFitTheItems) {
    const AcceptedCase cases[] = {
        {"1,12,1988", THREE_NUMBERS, {1, 12, 1988}, {}},
        {" 1 , 12 , 19 88 ", THREE_NUMBERS, {1, 12, 1988}, {}},
        {"\t1\t,12\n,1988", THREE_NUMBERS, {1, 12, 1988}, {}},
        {",,", THREE_NUMBERS, {0, 0, 0}, {}},
        {"&H1F", ONE_NUMBER, {31}, {}},
        {"&O17", ONE_NUMBER, {15}, {}},
        {"1.5", ONE_NUMBER, {1.5f}, {}},
        {"3.4E38", ONE_NUMBER, {3.4E38f}, {}},
        {"-5e-3", ONE_NUMBER, {-0.005f}, {}},
        {"7%", ONE_NUMBER, {7}, {}},
        {"", ONE_NUMBER, {0}, {}},
        {"   ", ONE_NUMBER, {0}, {}},
        {"", ONE_TEXT, {}, {""}},
        {"  p  ", ONE_TEXT, {}, {"p"}},
        {"\"a,b\"", ONE_TEXT, {}, {"a,b"}},
        {"\"a,b\"  ", ONE_TEXT, {}, {"a,b"}},
        {"\" x \"", ONE_TEXT, {}, {" x "}},
        {"\"open", ONE_TEXT, {}, {"open"}},
        {"\"\"", ONE_TEXT, {}, {""}},
        {"a b", ONE_TEXT, {}, {"a b"}},
        {"x,5", {InputItem::Text, InputItem::Number}, {5}, {"x"}},
        {"\"q\" , 2", {InputItem::Text, InputItem::Number}, {2}, {"q"}},
        {"2,", {InputItem::Number, InputItem::Text}, {2}, {""}},
    };
    for (const AcceptedCase& c : cases) {
        SplitResult result = splitLine(c.line, c.items);
        // Stops the test at once on a refusal, because the values are indexed below.
        ASSERT_EQ(result.outcome, SplitOutcome::Accepted) << "line: " << c.line;
        ASSERT_EQ(result.values.size(), c.items.size());
        // Each kind has its own counter. For "x,5" item 0 takes texts[0] and item 1 takes
        // numbers[0], although its index is 1.
        std::size_t number = 0;
        std::size_t text = 0;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            if (c.items[i] == InputItem::Number) {
                EXPECT_EQ(result.values[i].number, c.numbers[number++]) << "line: " << c.line << " item " << i;
            } else {
                EXPECT_EQ(result.values[i].text, c.texts[text++]) << "line: " << c.line << " item " << i;
            }
        }
    }
}

struct RefusedCase {
    Text line;
    std::vector<InputItem> items;
    SplitOutcome outcome;
    // Compared for the outcome Error only; the 0 in the Redo cases is never looked at.
    ErrorNumber error;
};

// Redo answers a wrong number of fields or a field of the wrong form. Error answers a well-formed
// number that cannot be taken: 1e39 is beyond single precision, and 1.5 with the whole-number mark
// % is a type mismatch. In "5x,1E400" the malformed first field decides, so the overflow behind it
// is not reported.
TEST(SplitLine, RefusesLinesThatDoNotFit) {
    const RefusedCase cases[] = {
        {"1,12", THREE_NUMBERS, SplitOutcome::Redo, 0},
        {"1,12,1988,5", THREE_NUMBERS, SplitOutcome::Redo, 0},
        {"a,b,c", THREE_NUMBERS, SplitOutcome::Redo, 0},
        {"", THREE_NUMBERS, SplitOutcome::Redo, 0},
        {"5x", ONE_NUMBER, SplitOutcome::Redo, 0},
        {"1.2.3", ONE_NUMBER, SplitOutcome::Redo, 0},
        {"&O8", ONE_NUMBER, SplitOutcome::Redo, 0},
        {"\"5\"", ONE_NUMBER, SplitOutcome::Redo, 0},
        {"a,b", ONE_TEXT, SplitOutcome::Redo, 0},
        {"\"a\"b", ONE_TEXT, SplitOutcome::Redo, 0},
        {"5x,1E400", {InputItem::Number, InputItem::Number}, SplitOutcome::Redo, 0},
        {"1E400", ONE_NUMBER, SplitOutcome::Error, OVERFLOW_ERROR},
        {"1e39", ONE_NUMBER, SplitOutcome::Error, OVERFLOW_ERROR},
        {"-1e39", ONE_NUMBER, SplitOutcome::Error, OVERFLOW_ERROR},
        {"&H" + std::string(40, 'F'), ONE_NUMBER, SplitOutcome::Error, OVERFLOW_ERROR},
        {"1.5%", ONE_NUMBER, SplitOutcome::Error, TYPE_MISMATCH},
        {"1,2,1.5%", THREE_NUMBERS, SplitOutcome::Error, TYPE_MISMATCH},
    };
    for (const RefusedCase& c : cases) {
        SplitResult result = splitLine(c.line, c.items);
        EXPECT_EQ(result.outcome, c.outcome) << "line: " << c.line;
        // A refused line gives no values at all: in "1,2,1.5%" the first two fields are good, yet
        // neither is handed out.
        EXPECT_TRUE(result.values.empty()) << "line: " << c.line;
        if (c.outcome == SplitOutcome::Error) {
            EXPECT_EQ(result.error, c.error) << "line: " << c.line;
        }
    }
}

}  // namespace
