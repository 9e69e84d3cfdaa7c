#include <gtest/gtest.h>

#include "calendar/date_texts.h"
#include "chart/plot_area.h"
#include "chart/screen_chart.h"
#include "chart_lines.h"
#include "console/number_format.h"
#include "support/chart_request.h"
#include "support/scripted_console.h"

namespace {

// These are ten rows, so the first line below the header stands on row 11. The fixed row numbers
// in the tests rest on that: a row added here shifts them all.
const std::vector<std::string> SCREEN_LEGEND_AND_HEADER = {
    std::string(36, ' ') + "SYMBOLS",
    std::string(36, ' ') + "-------",
    std::string(26, ' ') + "X... CENTER LINE",
    std::string(26, ' ') + "P... PHYSICAL (23-DAYS)",
    std::string(26, ' ') + "S... SENSITIVITY (28-DAYS)",
    std::string(26, ' ') + "I... INTELLECTUAL (33-DAYS)",
    "",
    "",
    "DATE" + std::string(19, ' ') + "(-)" + std::string(12, ' ') + "(X)" + std::string(14, ' ') + "(+)",
    "",
};
const std::string PROMPT = std::string(27, ' ') + "Press RETURN to continue";

// Joins weekday, day number and a closing blank into the date part, such as "Tue 12 ", and cuts
// the trailing blanks of the finished line.
std::string screenDay(const ExpectedDay& d) {
    return trimmed(
        dayLine(std::string(d.weekday) + " " + std::to_string(d.day) + " ", d.physical, d.sensitivity, d.intellectual));
}

struct ScreenChartFixture : ::testing::Test {
    ProgramState state;
    KeyScript script;
    void SetUp() override { attachKeyScript(state.console, script); }
};

TEST_F(ScreenChartFixture, RoadExampleScreenWaitsForEnter) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    // Four keys that must not end the wait come before Enter. The empty queue afterwards shows
    // that the prompt took each of them and went on until "\r".
    script.keys = {" ", "y", "\x1b", extendedKey(SCAN_F1), "\r"};
    writeScreenChart(state);
    EXPECT_TRUE(script.keys.empty());
    std::vector<std::string> rows = SCREEN_LEGEND_AND_HEADER;
    for (const ExpectedDay& d : ROAD_DAYS) rows.push_back(screenDay(d));
    rows.insert(rows.end(), {"", PROMPT});
    expectScreenRows(state.console, rows);
    for (int row = 11; row <= 20; ++row) EXPECT_EQ(screenRow(state.console, row)[65], ' ') << row;
    // Ten header rows, ten day lines, an empty row and the prompt fill rows 1 to 22; the line end
    // after the prompt puts the cursor on 23.
    EXPECT_EQ(state.console.screen.row, 23);
}

TEST_F(ScreenChartFixture, SelectionDrawsOnlyItsCycleAfterAnEarlierChart) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    // One Enter for each of the two charts, as both end in the prompt.
    script.keys = {"\r", "\r"};
    writeScreenChart(state);
    state.selection = CycleSelection::Physical;
    writeScreenChart(state);
    std::vector<std::string> rows = SCREEN_LEGEND_AND_HEADER;
    // Column 0 stands for a cycle that is not drawn. The expected rows begin with the legend
    // again, so nothing of the first chart may stay above the second.
    for (const ExpectedDay& d : ROAD_DAYS) rows.push_back(screenDay({d.weekday, d.day, d.physical, 0, 0}));
    rows.insert(rows.end(), {"", PROMPT});
    expectScreenRows(state.console, rows);
}

TEST_F(ScreenChartFixture, DayCountsBelowOneAndFractions) {
    // Half a day gives no day line at all: the empty row and the prompt follow the header
    // directly.
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 0.5f);
    script.keys = {"\r"};
    writeScreenChart(state);
    std::vector<std::string> rows = SCREEN_LEGEND_AND_HEADER;
    rows.insert(rows.end(), {"", PROMPT});
    expectScreenRows(state.console, rows);

    // The fraction is cut, not rounded: 3.7 gives three lines, where rounding would give four.
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 3.7f);
    script.keys = {"\r"};
    writeScreenChart(state);
    rows = SCREEN_LEGEND_AND_HEADER;
    for (int i = 0; i < 3; ++i) rows.push_back(screenDay(ROAD_DAYS[static_cast<std::size_t>(i)]));
    rows.insert(rows.end(), {"", PROMPT});
    expectScreenRows(state.console, rows);
}

TEST_F(ScreenChartFixture, BannerAboveTheBirthdayLine) {
    // The chart starts on 11 January 2018, the day before the birthday, and 2018 - 1988 gives the
    // 30. The banner takes a row of its own, so two days fill rows 11 to 13 and the prompt moves
    // down to row 15.
    setChartRequest(state, {1, 11, 2018}, {1, 12, 1988}, 2);
    script.keys = {"\r"};
    writeScreenChart(state);
    EXPECT_EQ(trimmedRow(state.console, 11).substr(0, 6), "Thu 11");
    EXPECT_EQ(trimmedRow(state.console, 12), std::string(27, ' ') + "--- HAPPY  30  BIRTHDAY ---");
    EXPECT_EQ(trimmedRow(state.console, 13).substr(0, 6), "Fri 12");
    EXPECT_EQ(trimmedRow(state.console, 15), PROMPT);
}

// The day lines, and they alone, are marked as holding the cycle letters
// from the plot area on (a colour terminal shows them in colour): not the
// legend, the header, the banner or the prompt, whose texts hold P, S and I
// too, nor the date part of a line ("Sat", "Sep").
TEST_F(ScreenChartFixture, OnlyTheDayLinesHoldCycleLetters) {
    setChartRequest(state, {1, 10, 2018}, {1, 12, 1988}, 4);
    script.keys = {"\r"};
    writeScreenChart(state);
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const bool dayLine = row == 11 || row == 12 || row == 14 || row == 15;
        EXPECT_EQ(rowFacts(state.console.screen, row).cycleLettersFrom, dayLine ? FIRST_PLOT_COLUMN : 0)
            << row << ": " << trimmedRow(state.console, row);
    }
    EXPECT_EQ(trimmedRow(state.console, 13), std::string(27, ' ') + "--- HAPPY  30  BIRTHDAY ---");
}

TEST_F(ScreenChartFixture, ChartFromTheBirthDateStartsWithTheBannerOfAgeZero) {
    setChartRequest(state, {1, 12, 1988}, {1, 12, 1988}, 1);
    script.keys = {"\r"};
    writeScreenChart(state);
    EXPECT_EQ(trimmedRow(state.console, 11), std::string(27, ' ') + "--- HAPPY  0  BIRTHDAY ---");
    // On the birth date itself the three cycles start together, so their symbols share column 44.
    EXPECT_EQ(trimmedRow(state.console, 12), trimmed(dayLine("Tue 12 ", 44, 44, 44)));
}

TEST_F(ScreenChartFixture, LongChartScrollsAndPromptsOnceAtTheEnd) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 40);
    script.keys = {"\r"};
    writeScreenChart(state);
    // The line end after the prompt scrolls once more: the cursor waits on row 24.
    EXPECT_EQ(trimmedRow(state.console, 24), "");
    EXPECT_EQ(trimmedRow(state.console, 23), PROMPT);
    EXPECT_EQ(trimmedRow(state.console, 22), "");
    EXPECT_EQ(trimmedRow(state.console, 21).substr(0, 6), "Thu 13") << "13 April 1989";
    EXPECT_EQ(script.scrolledOff.size(), 29u);
    EXPECT_EQ(script.scrolledOff[0], SCREEN_LEGEND_AND_HEADER[0]);
    // The first and the last match are at the same place, so the text appears once; the check of
    // row 23 has shown that it is there.
    EXPECT_EQ(screenText(state.console).find("Press RETURN"), screenText(state.console).rfind("Press RETURN"));
}

// A day line composed in its row holds what its items write: the weekday,
// the day's number text and the plot symbols, for day numbers of other text
// lengths (fractions, very small ones) too.
TEST_F(ScreenChartFixture, ComposedDayLinesHoldTheirItems) {
    const ChartDate starts[] = {{3, 5, 1989},        {3, 2.5f, 1989},     {3, 0.0001f, 1989},
                                {3, 1.0f / 3, 1989}, {11, 25.125f, 1987}, {6, 1e-7f, 1990}};
    for (const ChartDate& start : starts) {
        setChartRequest(state, start, {1, 12, 1988}, 10);
        script.keys = {"\r"};
        writeScreenChart(state);
        ProgramState walk;
        setChartRequest(walk, start, {1, 12, 1988}, 10);
        startChartRows(walk);
        for (int line = 0; line < 10; ++line) {
            nextChartRow(walk);
            currentDayLine(walk);
            const std::string datePart =
                Text(weekdayAbbrevLetters(walk.chartRow.rowWeekday + 1)) + formatNumber(walk.chartRow.rowDay);
            EXPECT_EQ(trimmedRow(state.console, 11 + line),
                      trimmed(dayLine(datePart, static_cast<int>(walk.chartRow.physicalColumn),
                                      static_cast<int>(walk.chartRow.sensitivityColumn),
                                      static_cast<int>(walk.chartRow.intellectualColumn))))
                << start.day << " line " << line;
        }
    }
}

}  // namespace
