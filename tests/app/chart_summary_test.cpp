/*
 * Checks the screens between the dialog and the chart, and the date arithmetic behind them.
 * yearsFromDays and spanEndDate are called directly with tables of values, the latter after
 * loadCalendarTables has filled its tables. The screen tests share a fixture whose console reads
 * its keys from a script. They call showChartSummary, chooseDestination and waitForPrinterReady in
 * that order, as each adds its rows below those already on the screen. After a choice or a wait
 * they check that the script is used up, which shows that the wrong keys were read and passed
 * over.
 */
#include <gtest/gtest.h>

#include "app/chart_summary.h"
#include "app/program_screens.h"
#include "calendar/chart_span.h"
#include "calendar/month_lookup.h"
#include "support/chart_request.h"
#include "support/scripted_console.h"

namespace {

// The codes are all above 127, so the cast is what makes them char values where char is signed.
constexpr char TL = static_cast<char>(201), H = static_cast<char>(205), TR = static_cast<char>(187);
constexpr char V = static_cast<char>(186), BL = static_cast<char>(200), BR = static_cast<char>(188);

// A row of the box is 22 blanks, an edge, 35 characters and an edge. The text row in the readiness
// test is written by hand and must keep the same 35 characters between its edges.
std::string boxLine(char left, char fill, char right) {
    return std::string(22, ' ') + left + std::string(35, fill) + right;
}

struct SummaryFixture : ::testing::Test {
    ProgramState state;
    KeyScript script;
    void SetUp() override {
        attachKeyScript(state.console, script);
        // The chart that the expected rows below describe; tests that need other dates set the
        // request again over it.
        setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    }
};

// The first seven rows are the summary and the rest is the menu; the road example cuts the list at
// that point, so a row added to the summary moves the cut. The 418 days are 366 up to 12 January
// 1989 and 52 more to 5 March.
const std::vector<std::string> ROAD_SUMMARY_AND_MENU = {
    "",
    "",
    "Your Birthday is January 12  1988",
    "You were born on a Tuesday, 418 days ( 1.14 years) ago.",
    "",
    "Your Biorhythm Cycles from:",
    "March 5  1989 TO March 14  1989",
    "",
    "",
    std::string(29, ' ') + "1- Send chart to SCREEN",
    std::string(29, ' ') + "2- Send chart to PRINTER",
    "",
    std::string(30, ' ') + "Enter Selection Number",
};

TEST(YearsValue, FloorOfTheExactQuotientInHundredths) {
    // The values tell cutting from rounding: 364 / 365 is 0.997 and must give 0.99, and 10000 /
    // 365 is 27.397 and must give 27.39.
    const struct {
        float days;
        float years;
    } cases[] = {{0, 0}, {73, 0.2f}, {364, 0.99f}, {365, 1}, {366, 1}, {418, 1.14f}, {10000, 27.39f}, {0.5f, 0}};
    for (const auto& c : cases) EXPECT_EQ(yearsFromDays(c.days), c.years) << c.days;
}

TEST(SpanEndDate, WalksMonthByMonthWithTheGregorianFebruary) {
    CalendarTables tables;
    loadCalendarTables(tables);
    // The last day is start day + days - 1, less the length of each month passed. From 20 December
    // for 20 days that is 39, less 31 is 8 January of the next year. A start day beyond its month
    // is carried the same way: 31 February 1989 for one day is 31 - 28, 3 March.
    const struct {
        ChartDate start;
        float days;
        ChartDate end;
    } cases[] = {
        {{3, 5, 1989}, 10, {3, 14, 1989}},
        {{12, 1, 1988}, 10, {12, 10, 1988}},
        {{12, 20, 1988}, 20, {1, 8, 1989}},
        {{1, 1, 1989}, 60, {3, 1, 1989}},
        {{11, 20, 1988}, 20, {12, 9, 1988}},
        {{12, 31, 1988}, 1, {12, 31, 1988}},
        {{12, 31, 1988}, 2, {1, 1, 1989}},
        {{2, 20, 1988}, 15, {3, 5, 1988}},
        {{2, 20, 1989}, 15, {3, 6, 1989}},
        {{2, 28, 1988}, 2, {2, 29, 1988}},
        {{2, 1, 1900}, 29, {3, 1, 1900}},
        {{2, 1, 2100}, 29, {3, 1, 2100}},
        {{2, 1, 2000}, 29, {2, 29, 2000}},
        {{3, 1, 1989}, 32, {4, 1, 1989}},
        {{1, 1, 1989}, 365, {12, 31, 1989}},
        {{1, 1, 1988}, 366, {12, 31, 1988}},
        {{2, 31, 1989}, 1, {3, 3, 1989}},
        {{4, 31, 1989}, 1, {5, 1, 1989}},
        {{3, 5, 1989}, 0.5f, {3, 4.5f, 1989}},
        // startDay + days - 1 is rounded once: 31.1000004, not 31.0999985.
        {{5, 12.1f, 133}, 20, {6, 0.100000381f, 133}},
        // Beyond 400 years the walk drops whole Gregorian cycles first.
        {{1, 1, 1989}, 146098, {1, 1, 2389}},
        {{1, 1, 1989}, 292194, {12, 31, 2788}},
        // The same result as the walk of every month (computed so) where the
        // months do not repeat with the Gregorian cycle: a year that is not
        // whole has no leap years, and a fractional start month walks its own
        // lengths up to the end of its year.
        {{1, 1, 1988.5f}, 200000, {12, 11, 2535.5f}},
        {{12, 31.5f, 1999.5f}, 146000.5f, {12, 31, 2399.5f}},
        {{2.5f, 10, 1989}, 200000, {10, 10, 2536}},
        {{0.25f, 15, 1988}, 146098, {2, 16, 2388}},
        {{11.5f, 31, 1988}, 400000, {2, 28, 3084}},
    };
    for (const auto& c : cases) {
        const ChartDate end = spanEndDate(tables, c.start.month, c.start.day, c.start.year, c.days);
        const std::string what = std::to_string(c.start.month) + "," + std::to_string(c.start.day) + "," +
                                 std::to_string(c.start.year) + " for " + std::to_string(c.days);
        EXPECT_EQ(end.month, c.end.month) << what;
        // Days are compared exactly, not within a tolerance, because the last bit of a fractional
        // day is part of what the table pins.
        EXPECT_EQ(end.day, c.end.day) << what;
        EXPECT_EQ(end.year, c.end.year) << what;
    }
}

TEST(SpanEndDate, HugeValuesAnswerAtOnce) {
    CalendarTables tables;
    loadCalendarTables(tables);
    // Counts of this size would keep a walk over single months going practically without end. Just
    // the month's range is checked, since no meaningful date exists to compare with.
    for (float days : {1e30f, 3e38f, std::numeric_limits<float>::infinity()}) {
        const ChartDate end = spanEndDate(tables, 3, 5, 1989, days);
        EXPECT_GE(end.month, 1) << days;
        EXPECT_LE(end.month, 12) << days;
    }
    const ChartDate end = spanEndDate(tables, 3, 5, 1e30f, 10);
    EXPECT_EQ(end.month, 3);
    EXPECT_EQ(end.day, 14);
    // At 1E30 neighbouring float values lie far more than a year apart, so the year must come back
    // as it went in; 5 + 10 - 1 stays within March.
    EXPECT_EQ(end.year, 1e30f);
}

TEST_F(SummaryFixture, RoadExampleSummaryMenuAndReadinessBox) {
    showChartSummary(state);
    std::vector<std::string> summaryOnly(ROAD_SUMMARY_AND_MENU.begin(), ROAD_SUMMARY_AND_MENU.begin() + 7);
    expectScreenRows(state.console, summaryOnly);

    // 50 is also the character code of "2", so the extended key with that scan code shows that a
    // scan code is not mistaken for the digit.
    script.keys = {"0", "3", "a", " ", "\r", extendedKey(SCAN_F1), extendedKey(50), "2"};
    EXPECT_EQ(chooseDestination(state), ChartDestination::Printer);
    EXPECT_TRUE(script.keys.empty());
    expectScreenRows(state.console, ROAD_SUMMARY_AND_MENU);

    // Only Enter ends the wait; a blank, a letter and Escape are read and ignored.
    script.keys = {" ", "Y", "\x1b", "\r"};
    waitForPrinterReady(state);
    EXPECT_TRUE(script.keys.empty());
    std::vector<std::string> withBox = ROAD_SUMMARY_AND_MENU;
    withBox.insert(withBox.end(), {"", "", boxLine(TL, H, TR), boxLine(V, ' ', V),
                                   std::string(22, ' ') + V + "  Turn on printer and press ENTER  " + V,
                                   boxLine(V, ' ', V), boxLine(BL, H, BR)});
    expectScreenRows(state.console, withBox);
}

// What the summary shows for birth years far beyond the calendar: the day
// count in exponent form, or Inf once it overflows (the weekday of a count
// without one is the last name of the table).
TEST_F(SummaryFixture, HugeBirthYearsShowTheirCounts) {
    // 1E30 years times 365.2425 give the 3.652425E+32 days, and divided by 365 they come back as
    // 1.000664E+30 years. For 3.4E+38 the product is beyond the largest float.
    const struct {
        float year;
        const char* birthday;
        const char* born;
    } cases[] = {
        {1e30f, "Your Birthday is June 15  1E+30",
         "You were born on a Wednesday, 3.652425E+32 days ( 1.000664E+30 years) ago."},
        {3.4e38f, "Your Birthday is June 15  3.4E+38", "You were born on a Tuesday, Inf days ( Inf years) ago."},
    };
    for (const auto& c : cases) {
        setChartRequest(state, {3, 5, 1989}, {6, 15, c.year}, 10);
        // The second case must start on an empty screen, or its rows would not begin at the top as
        // expected.
        clearScreen(state.console);
        showChartSummary(state);
        expectScreenRows(state.console, {"", "", c.birthday, c.born, "",
                                         "Your Biorhythm Cycles from:", "March 5  1989 TO March 14  1989"});
    }
}

TEST_F(SummaryFixture, KeyOneChoosesTheScreen) {
    showChartSummary(state);
    // Enter comes first to show that the menu has no default choice.
    script.keys = {"\r", "1"};
    EXPECT_EQ(chooseDestination(state), ChartDestination::Screen);
    EXPECT_TRUE(script.keys.empty());
}

TEST_F(SummaryFixture, WordingIsTheSameForABirthDateAfterTheStart) {
    setChartRequest(state, {1, 12, 1988}, {1, 12, 1989}, 1);
    showChartSummary(state);
    EXPECT_EQ(trimmedRow(state.console, 3), "Your Birthday is January 12  1989");
    // The birth lies 366 days after the start, yet the count is shown without a sign.
    EXPECT_EQ(trimmedRow(state.console, 4), "You were born on a Thursday, 366 days ( 1 years) ago.");
    EXPECT_EQ(trimmedRow(state.console, 7), "January 12  1988 TO January 12  1988");
}

TEST_F(SummaryFixture, FractionalMonthShowsDecember) {
    setChartRequest(state, {3, 5, 1989}, {2.5f, 10, 1988}, 1);
    showChartSummary(state);
    EXPECT_EQ(trimmedRow(state.console, 3), "Your Birthday is December 10  1988");
}

}  // namespace
