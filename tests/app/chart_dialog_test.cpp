/*
 * Plays whole question-and-answer sessions of the chart dialog from scripted keys, then compares
 * the rows left on the screen and the values left in the program state. Two table-driven tests
 * call the date check and the selection parser directly, without a console. The fixture tests
 * queue all the keys of a session before they start the dialog, because it takes its answers from
 * that queue. The expected screen is put together from the rows of the four questions, so a test
 * spells out just those and shares the fixed rows between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/chart_dialog.h"
#include "support/scripted_console.h"

namespace {

// The widths are part of what is tested: with 31 blanks and the 18 characters of "Enter
// selection:? ", an answer to that question starts in column 50.
const std::string MENU_INDENT(28, ' ');
const std::string SELECTION_INDENT(31, ' ');

using Rows = std::vector<std::string>;

// The dialog's screen from the rows each question left: an empty row before
// each question, and the cycle menu between the day counts and the selection.
Rows dialogScreen(const Rows& startRows, const Rows& birthRows, const Rows& dayRows, const Rows& selectionRows) {
    // The first element stands for screen row 1, which stays empty above the first question. A
    // retried question passes more than one row, and whatever follows it moves down by as many.
    Rows screen{""};
    screen.insert(screen.end(), startRows.begin(), startRows.end());
    screen.push_back("");
    screen.insert(screen.end(), birthRows.begin(), birthRows.end());
    screen.push_back("");
    screen.insert(screen.end(), dayRows.begin(), dayRows.end());
    // The empty rows around the menu are written as std::string() because the elements of a braced
    // list in a range for must all have one type; a plain "" would not compile beside the
    // concatenated strings.
    for (const std::string& row :
         {std::string(), MENU_INDENT + "P... PLOT PHYSICAL", MENU_INDENT + "I... PLOT INTELLECTUAL",
          MENU_INDENT + "S... PLOT SENSITIVITY", MENU_INDENT + "A... PLOT ALL CYCLES", std::string()}) {
        screen.push_back(row);
    }
    screen.insert(screen.end(), selectionRows.begin(), selectionRows.end());
    return screen;
}

// GoogleTest builds a new fixture for each test, so no state or keys carry over from one test to
// another. The console is attached to the script before any keys are typed; the tests fill that
// same script object afterwards.
struct DialogFixture : ::testing::Test {
    ProgramState state;
    KeyScript script;
    void SetUp() override { attachKeyScript(state.console, script); }
};

// The limits apply to each number alone, not to the calendar: 31 February passes and day 32 does
// not. Month and day must be above 0, not at least 1, so 0.5 passes, while 12.5 is already over
// the limit for months. A year needs only to be above 0, and 88 is accepted as it stands. A NaN
// makes ordered comparisons false, so the check has to demand that the limits hold, not search for
// one that is broken.
TEST(DateTest, BoundsOnTheValuesAsTyped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        ChartDate date;
        bool passes;
    } cases[] = {
        {{12, 1, 1988}, true},   {{0, 12, 1988}, false},   {{13, 1, 1988}, false},     {{12.5f, 1, 1988}, false},
        {{2, 31, 1989}, true},   {{2, 32, 1989}, false},   {{0.5f, 0.5f, 1988}, true}, {{1, 0, 1988}, false},
        {{-1, 12, 1988}, false}, {{1, 12, 0}, false},      {{1, 12, -1988}, false},    {{1, 12, 88}, true},
        {{1, 12, 1e30f}, true},  {{nan, 12, 1988}, false}, {{1, nan, 1988}, false},    {{1, 12, nan}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passesDateTest(c.date), c.passes) << c.date.month << "," << c.date.day << "," << c.date.year;
    }
}

// The answer must be exactly one letter: "PI" is refused although it begins with P, and so is "p "
// with its trailing blank.
TEST(SelectionAnswer, OneLetterInEitherCase) {
    const struct {
        const char* answer;
        bool accepted;
        CycleSelection selection;
    } cases[] = {
        {"p", true, CycleSelection::Physical},     {"P", true, CycleSelection::Physical},
        {"i", true, CycleSelection::Intellectual}, {"I", true, CycleSelection::Intellectual},
        {"s", true, CycleSelection::Sensitivity},  {"S", true, CycleSelection::Sensitivity},
        {"a", true, CycleSelection::All},          {"A", true, CycleSelection::All},
        {"X", false, CycleSelection::Sensitivity}, {"PI", false, CycleSelection::Sensitivity},
        {"", false, CycleSelection::Sensitivity},  {"p ", false, CycleSelection::Sensitivity},
    };
    for (const auto& c : cases) {
        // Preset to the value that the refused rows expect, so these also show that a refusal
        // leaves the caller's selection untouched.
        CycleSelection selection = CycleSelection::Sensitivity;
        EXPECT_EQ(selectionFromAnswer(c.answer, selection), c.accepted) << c.answer;
        EXPECT_EQ(selection, c.selection) << c.answer;
    }
}

TEST_F(DialogFixture, OnePassScreenAndDerivedValues) {
    typeKeys(script, "3,5,1989\n1,12,1988\n10\na\n");
    runChartDialog(state);
    // An empty queue shows that the dialog consumed the whole session; a question ended too early
    // would leave keys behind.
    EXPECT_TRUE(script.keys.empty());
    expectScreenRows(state.console, dialogScreen({"Enter Starting Date for Chart (EX 1,12,1988):? 3,5,1989"},
                                                 {"Enter Your Date of Birth (EX 1,12,1988):? 1,12,1988"},
                                                 {"How many days do you want displayed? 10"},
                                                 {SELECTION_INDENT + "Enter selection:? a"}));
    // Row 13 holds the selection: an empty row and one answer for each of the three questions make
    // 6, the menu with its empty rows brings 12. The final Enter moves the cursor to row 14.
    EXPECT_EQ(state.console.screen.row, 14);
    EXPECT_EQ(state.startMonth, 3);
    EXPECT_EQ(state.startDay, 5);
    EXPECT_EQ(state.startYear, 1989);
    EXPECT_EQ(state.birthMonth, 1);
    EXPECT_EQ(state.birthDay, 12);
    EXPECT_EQ(state.birthYear, 1988);
    EXPECT_EQ(state.daysToDisplay, 10);
    EXPECT_EQ(state.selection, CycleSelection::All);
    // The two day numbers differ by the days between the dates: 69094 - 68676 = 418.
    EXPECT_EQ(state.startDayNumber, 69094);
    EXPECT_EQ(state.birthDayNumber, 68676);
    EXPECT_EQ(state.chartRow.daysSinceBirth, 418);
    // Index 6 is a Tuesday and agrees with the day number: 68676 = 7 * 9810 + 6.
    EXPECT_EQ(state.birthWeekday, 6);
    EXPECT_EQ(state.calendar.daysInMonth[2], 28) << "the tables are loaded by the dialog";
}

TEST_F(DialogFixture, RetriesRepeatWithoutAMessage) {
    typeKeys(script,
             "0,12,1988\n13,1,1988\n3,5,1989\n"  // two start dates refused: the screen is cleared
             "2,32,1989\n1,12,1988\n"            // a birth date refused: an empty line, the prompt again
             "0\n-5\n10\n"                       // day counts of 0 and below asked again on the next line
             "X\nPI\n\np\n");
    runChartDialog(state);
    EXPECT_TRUE(script.keys.empty());
    // One clear for the first start date question and one for each of the two refusals. This is
    // why the refused start dates are missing from the expected rows, while refused answers to the
    // later questions stay visible.
    EXPECT_EQ(script.clears, 3);
    expectScreenRows(state.console, dialogScreen({"Enter Starting Date for Chart (EX 1,12,1988):? 3,5,1989"},
                                                 {
                                                     "Enter Your Date of Birth (EX 1,12,1988):? 2,32,1989",
                                                     "",
                                                     "Enter Your Date of Birth (EX 1,12,1988):? 1,12,1988",
                                                 },
                                                 {
                                                     "How many days do you want displayed? 0",
                                                     "How many days do you want displayed? -5",
                                                     "How many days do you want displayed? 10",
                                                 },
                                                 {
                                                     SELECTION_INDENT + "Enter selection:? X",
                                                     SELECTION_INDENT + "Enter selection:? PI",
                                                     SELECTION_INDENT + "Enter selection:?",
                                                     SELECTION_INDENT + "Enter selection:? p",
                                                 }));
    EXPECT_EQ(state.startMonth, 3);
    EXPECT_EQ(state.birthMonth, 1);
    EXPECT_EQ(state.daysToDisplay, 10);
    EXPECT_EQ(state.selection, CycleSelection::Physical);
}

// Answers that end in column 80 leave the cursor pending: Enter then moves
// down one row only, and the question comes again right below.
TEST_F(DialogFixture, AnAnswerEndingInColumnEightyIsFollowedOnTheNextRow) {
    // The prompt takes 37 columns, so 42 blanks and the digit fill the remaining 43. The value is
    // still 0, which is refused and brings the question back.
    const std::string dayAnswer = std::string(42, ' ') + "0";        // columns 38 to 80
    const std::string selectionAnswer = std::string(30, ' ') + "x";  // columns 50 to 80
    typeKeys(script, "3,5,1989\n1,12,1988\n" + dayAnswer + "\n10\n" + selectionAnswer + "\ni\n");
    runChartDialog(state);
    EXPECT_TRUE(script.keys.empty());
    const std::string dayPrompt = "How many days do you want displayed? ";
    const std::string selectionPrompt = SELECTION_INDENT + "Enter selection:? ";
    // The case depends on rows of exactly 80 characters. If the wording of a prompt changes, the
    // test stops here with the real cause instead of failing in the screen comparison below.
    ASSERT_EQ((dayPrompt + dayAnswer).size(), 80u);
    ASSERT_EQ((selectionPrompt + selectionAnswer).size(), 80u);
    expectScreenRows(state.console,
                     dialogScreen({"Enter Starting Date for Chart (EX 1,12,1988):? 3,5,1989"},
                                  {"Enter Your Date of Birth (EX 1,12,1988):? 1,12,1988"},
                                  {dayPrompt + dayAnswer, "How many days do you want displayed? 10"},
                                  {selectionPrompt + selectionAnswer, SELECTION_INDENT + "Enter selection:? i"}));
    EXPECT_EQ(state.daysToDisplay, 10);
    EXPECT_EQ(state.selection, CycleSelection::Intellectual);
}

TEST_F(DialogFixture, FractionalValuesAreKeptAndALaterBirthDateGivesTheDistance) {
    typeKeys(script, "1,12,1988\n.5,.5,1988\n.5\ns\n");
    runChartDialog(state);
    // 0.5 has an exact binary form, so these floats can be compared for equality.
    EXPECT_EQ(state.birthMonth, 0.5f);
    EXPECT_EQ(state.birthDay, 0.5f);
    EXPECT_EQ(state.daysToDisplay, 0.5f);
    EXPECT_EQ(state.selection, CycleSelection::Sensitivity);
    // Month 0.5 uses entry 0 like January: day 0.5 of it is 11.5 days before 12 January.
    EXPECT_EQ(state.chartRow.daysSinceBirth, 11.5f);

    // The second session runs on the same state, so the answers and derived values of the first
    // must all be replaced.
    typeKeys(script, "1,12,1988\n1,12,1989\n1\ni\n");
    runChartDialog(state);
    // The distance carries no sign: the birth date lies 366 days after the start, since 29
    // February 1988 falls between them, and the count is 366, not -366. The difference of the day
    // numbers below still shows which date comes later.
    EXPECT_EQ(state.chartRow.daysSinceBirth, 366) << "a birth date after the chart start";
    EXPECT_EQ(state.birthWeekday, 1) << "12 January 1989 is a Thursday";
    EXPECT_EQ(state.birthDayNumber - state.startDayNumber, 366);

    typeKeys(script, "1,12,88\n1,12,88\n1\nA\n");
    runChartDialog(state);
    // A two-digit year is the year 88 itself; no century is added.
    EXPECT_EQ(state.startYear, 88);
    EXPECT_EQ(state.chartRow.daysSinceBirth, 0);
}

}  // namespace
