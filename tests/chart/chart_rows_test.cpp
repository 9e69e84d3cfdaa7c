/*
 * Drives the chart's row state one line at a time and checks what it holds and how it is drawn.
 * Dates, weekdays and day counts come from startChartRows followed by one nextChartRow for each
 * line; currentDayLine then turns the day count into the cycle columns, and fillPlotArea turns
 * those columns into characters. Everything passes through one ProgramState, so values left by an
 * earlier line or chart stay in it, and several tests set such leftovers before drawing. The last
 * test compares plotChartLine with the two separate steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "chart/day_walk.h"
#include "chart/plot_area.h"
#include "support/chart_request.h"
#include "support/row_plot.h"

namespace {

// A copy of the row state taken at one chart line, so that lines can be compared after the state
// has moved on. The defaulted comparison is exact on the floats, so a NaN in a field makes two
// lines unequal.
struct Line {
    float month, day, year, weekday, count;
    bool banner;
    float physical, sensitivity, intellectual;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << l.month << "/" << l.day << "/" << l.year << " wd " << l.weekday << " count " << l.count
               << (l.banner ? " banner" : "") << " P" << l.physical << " S" << l.sensitivity << " I" << l.intellectual;
}

// The row state of every line of a chart, as both chart writers step it.
std::vector<Line> chartLines(ProgramState& state) {
    std::vector<Line> lines;
    startChartRows(state);
    for (std::uint64_t i = 0; i < chartLineCount(state.daysToDisplay); ++i) {
        // nextChartRow runs before the first line is read as well, so startChartRows has to leave
        // the state one day short of the start date.
        nextChartRow(state);
        currentDayLine(state);
        lines.push_back({state.chartRow.rowMonth, state.chartRow.rowDay, state.chartRow.rowYear,
                         state.chartRow.rowWeekday, state.chartRow.rowDayCount, isBirthdayRow(state),
                         state.chartRow.physicalColumn, state.chartRow.sensitivityColumn,
                         state.chartRow.intellectualColumn});
    }
    return lines;
}

constexpr ChartDate BIRTH{1, 12, 1988};  // a Tuesday

// A float beyond the range of uint64_t has no defined conversion, so 1e30 and infinity are
// expected as the largest count and NaN as no lines; fractions are cut, 3.7 to 3.
TEST(ChartRows, LineCountIsTheWholePartOfTheDayCount) {
    const struct {
        float days;
        std::uint64_t lines;
    } cases[] = {{0.5f, 0},
                 {1, 1},
                 {3.7f, 3},
                 {10, 10},
                 {16777216.0f, 16777216},
                 {1e30f, std::numeric_limits<std::uint64_t>::max()},
                 {std::numeric_limits<float>::infinity(), std::numeric_limits<std::uint64_t>::max()},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(chartLineCount(c.days), c.lines) << c.days;
}

TEST(ChartRows, SteppingSettlesMonthsAndYearsWithTheGregorianFebruary) {
    const struct {
        ChartDate start;
        std::vector<ChartDate> next;
    } cases[] = {
        {{4, 30, 1989}, {{5, 1, 1989}}},  {{3, 31, 1988}, {{4, 1, 1988}}},
        {{12, 31, 1988}, {{1, 1, 1989}}}, {{2, 28, 1988}, {{2, 29, 1988}, {3, 1, 1988}}},
        {{2, 28, 1989}, {{3, 1, 1989}}},  {{2, 28, 2000}, {{2, 29, 2000}, {3, 1, 2000}}},
        {{2, 28, 1900}, {{3, 1, 1900}}},  {{2, 28, 2100}, {{3, 1, 2100}}},
    };
    for (const auto& c : cases) {
        ProgramState state;
        setChartRequest(state, c.start, BIRTH, 1);
        // The row date is set directly, without startChartRows, so the first nextChartRow gives
        // the day after it. From 2/28/2000 two steps give 2/29 and 3/1, while from 2/28/1900 one
        // step already gives 3/1.
        state.chartRow.rowMonth = c.start.month;
        state.chartRow.rowDay = c.start.day;
        state.chartRow.rowYear = c.start.year;
        for (const ChartDate& expected : c.next) {
            nextChartRow(state);
            EXPECT_EQ(state.chartRow.rowMonth, expected.month)
                << c.start.month << "/" << c.start.day << "/" << c.start.year;
            EXPECT_EQ(state.chartRow.rowDay, expected.day)
                << c.start.month << "/" << c.start.day << "/" << c.start.year;
            EXPECT_EQ(state.chartRow.rowYear, expected.year)
                << c.start.month << "/" << c.start.day << "/" << c.start.year;
        }
    }
}

TEST(ChartRows, WeekdayAfterTuesdayIsWednesday) {
    ProgramState state;
    setChartRequest(state, {1, 1, 1989}, BIRTH, 1);
    state.chartRow.rowMonth = 1;
    state.chartRow.rowDay = 1;
    state.chartRow.rowYear = 1989;
    // 1 January 1989 was a Sunday, which is 4 in this numbering, so the 6 set here does not belong
    // to the date. The expected 0 therefore shows that nextChartRow steps the weekday from its
    // last value and wraps it after 6, without working it out from the date.
    state.chartRow.rowWeekday = 6;
    nextChartRow(state);
    EXPECT_EQ(state.chartRow.rowWeekday, 0);
}

// The first line is the start date as the day number counts it, with that
// date's weekday and day count, also for a day past the end of its month.
TEST(ChartRows, FirstLineIsTheStartDateAsTheDayNumberCountsIt) {
    // The counts are differences of day numbers: 4/31/1989 has day number 69151 and the birth date
    // 68676, which gives 475, the same as for 1 May.
    const struct {
        ChartDate start;
        ChartDate first;
        float weekday;  // 0 Wednesday .. 6 Tuesday
        float count;
    } cases[] = {
        {{3, 5, 1989}, {3, 5, 1989}, 4, 418},     // Sunday
        {{4, 31, 1989}, {5, 1, 1989}, 5, 475},    // Monday 1 May
        {{2, 31, 1989}, {3, 3, 1989}, 2, 416},    // Friday 3 March
        {{2, 29, 1989}, {3, 1, 1989}, 0, 414},    // Wednesday 1 March
        {{2, 28, 1988}, {2, 28, 1988}, 4, 47},    // Sunday
        {{2, 31, 2100}, {3, 3, 2100}, 0, 40958},  // Wednesday 3 March 2100
    };
    for (const auto& c : cases) {
        ProgramState state;
        setChartRequest(state, c.start, BIRTH, 2);
        const std::vector<Line> lines = chartLines(state);
        ASSERT_EQ(lines.size(), 2u);
        const Line& first = lines[0];
        EXPECT_EQ(first.month, c.first.month) << c.start.month << "/" << c.start.day;
        EXPECT_EQ(first.day, c.first.day) << c.start.month << "/" << c.start.day;
        EXPECT_EQ(first.year, c.first.year) << c.start.month << "/" << c.start.day;
        EXPECT_EQ(first.weekday, c.weekday) << c.start.month << "/" << c.start.day;
        EXPECT_EQ(first.count, c.count) << c.start.month << "/" << c.start.day;
        EXPECT_EQ(lines[1].day, c.first.day + 1) << c.start.month << "/" << c.start.day;
    }
}

TEST(ChartRows, RoadExampleLines) {
    ProgramState state;
    setChartRequest(state, {3, 5, 1989}, BIRTH, 10);
    const std::vector<Line> lines = chartLines(state);
    ASSERT_EQ(lines.size(), 10u);
    // 418 leaves remainder 4 in 23 days, 26 in 28 days and 22 in 33 days, where the cycles stand
    // on columns 59, 36 and 28.
    EXPECT_EQ(lines[0], (Line{3, 5, 1989, 4, 418, false, 59, 36, 28}));
    EXPECT_EQ(lines[5], (Line{3, 10, 1989, 2, 423, false, 55, 55, 27}));
    EXPECT_EQ(lines[9], (Line{3, 14, 1989, 6, 427, false, 36, 62, 37}));
    EXPECT_EQ(state.chartRow.daysSinceBirth, 427) << "the last line's day count stays when the chart ends";
}

TEST(ChartRows, ChartStartingOnTheBirthDateHasTheBannerAndTheMiddleColumn) {
    ProgramState state;
    setChartRequest(state, BIRTH, BIRTH, 2);
    const std::vector<Line> lines = chartLines(state);
    // At day count 0 each cycle is at the start of its period, on column 44, the middle of its
    // swing from 26 to 62. That is not the centre line, whose X is in column 40.
    EXPECT_EQ(lines[0], (Line{1, 12, 1988, 6, 0, true, 44, 44, 44}));
    EXPECT_FALSE(lines[1].banner);
    EXPECT_EQ(birthdayAgeIn(state, state.chartRow.rowYear), 0);
}

// Before the birth date each line has its own weekday and a negative day
// count, so that a date's line is the same whatever the chart's start.
TEST(ChartRows, LinesBeforeTheBirthDateAreThoseOfTheirOwnDates) {
    ProgramState early;
    setChartRequest(early, {1, 10, 1988}, BIRTH, 5);
    const std::vector<Line> fromEarly = chartLines(early);
    ASSERT_EQ(fromEarly.size(), 5u);
    // daysSinceBirth is 2 on the first line and 2 + 4 = 6 on the fifth, while rowDayCount goes
    // from -2 to 2.
    EXPECT_EQ(early.chartRow.daysSinceBirth, 6)
        << "the distance of 2 grows by one per line; the cycles use the signed count";
    const float weekdays[] = {4, 5, 6, 0, 1};  // Sunday 10 January to Thursday 14 January
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fromEarly[i].weekday, weekdays[i]) << i;
        EXPECT_EQ(fromEarly[i].count, static_cast<float>(i - 2)) << i;
        EXPECT_EQ(fromEarly[i].banner, i == 2) << i;
    }
    EXPECT_EQ(fromEarly[1].physical, 39) << "a day before birth is day 22 of the 23-day cycle";

    ProgramState later;
    setChartRequest(later, {1, 11, 1988}, BIRTH, 4);
    const std::vector<Line> fromLater = chartLines(later);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fromLater[i], fromEarly[i + 1]) << i;

    ProgramState beforeAll;
    setChartRequest(beforeAll, {12, 30, 1987}, BIRTH, 20);
    const std::vector<Line> longer = chartLines(beforeAll);
    // 30 December 1987 is 11 days before 10 January 1988, so the line at index 11 has to equal the
    // first line of fromEarly.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(longer[i + 11], fromEarly[i]) << i;
}

TEST(ChartRows, NoBannerOnTheBirthdayBeforeTheBirthDate) {
    ProgramState state;
    // The chart runs over 3/5/1989, the birthday's month and day but a year before the birth, so a
    // test of month and day alone would put a banner there.
    setChartRequest(state, {3, 1, 1989}, {3, 5, 1990}, 10);
    for (const Line& line : chartLines(state)) EXPECT_FALSE(line.banner) << line;
}

TEST(ChartRows, TwentyNinthOfFebruaryBirthdayHasItsBannerOnlyOnTheTwentyNinth) {
    const ChartDate leapBirth{2, 29, 1988};
    ProgramState leapYear;
    setChartRequest(leapYear, {2, 25, 1992}, leapBirth, 10);
    const std::vector<Line> lines = chartLines(leapYear);
    for (const Line& line : lines) EXPECT_EQ(line.banner, line.month == 2 && line.day == 29) << line;
    // Index 4 is 29 February, counted from the 25th at index 0. Without this check the loop above
    // would also pass if the chart never reached that day.
    EXPECT_TRUE(lines[4].banner);
    EXPECT_EQ(birthdayAgeIn(leapYear, leapYear.chartRow.rowYear), 4);

    ProgramState commonYear;
    setChartRequest(commonYear, {2, 25, 1989}, leapBirth, 10);
    for (const Line& line : chartLines(commonYear)) EXPECT_FALSE(line.banner) << line;
}

TEST(ChartRows, PlotSymbolPrecedenceIsPhysicalSensitivityIntellectualCentre) {
    const struct {
        CycleSelection selection;
        float physical, sensitivity, intellectual;
        int column;
        const char* symbol;
    } cases[] = {
        {CycleSelection::All, 40, 40, 40, 40, "P"},
        {CycleSelection::All, 30, 40, 40, 40, "S"},
        {CycleSelection::All, 30, 31, 40, 40, "I"},
        {CycleSelection::All, 30, 31, 32, 40, "X"},
        {CycleSelection::All, 50, 50, 50, 50, "P"},
        {CycleSelection::All, 30, 50, 50, 50, "S"},
        {CycleSelection::All, 30, 31, 32, 41, " "},
        {CycleSelection::All, 30, 31, 32, 19, " "},
        // Columns left by an earlier chart with another selection are not drawn.
        {CycleSelection::Physical, 30, 40, 50, 40, "X"},
        {CycleSelection::Physical, 30, 40, 50, 50, " "},
        {CycleSelection::Physical, 30, 40, 50, 30, "P"},
        {CycleSelection::Sensitivity, 40, 30, 40, 40, "X"},
        {CycleSelection::Intellectual, 50, 50, 50, 50, "I"},
    };
    for (const auto& c : cases) {
        ProgramState state;
        state.selection = c.selection;
        state.chartRow.physicalColumn = c.physical;
        state.chartRow.sensitivityColumn = c.sensitivity;
        state.chartRow.intellectualColumn = c.intellectual;
        std::uint8_t area[PLOT_AREA_WIDTH];
        fillPlotArea(state, area);
        EXPECT_EQ(Text(1, static_cast<char>(area[c.column - FIRST_PLOT_COLUMN])), c.symbol)
            << c.column << " " << static_cast<int>(c.selection);
    }
}

// Each column of the plot area holds the first selected cycle on it, else
// the centre line, else a space; columns at the area's edges and off it,
// and a fractional or missing column, included.
TEST(ChartRows, PlotAreaHoldsTheFirstCycleOfEachColumn) {
    // 18 and 66 lie just outside the area, and 40.5 and NaN equal no whole column, so none of them
    // is drawn; the 40.5 does not hide the X in column 40.
    const struct {
        CycleSelection selection;
        float physical, sensitivity, intellectual;
    } cases[] = {
        {CycleSelection::All, 40, 40, 40},          {CycleSelection::All, 30, 40, 50},
        {CycleSelection::All, 50, 50, 26},          {CycleSelection::All, 19, 65, 62},
        {CycleSelection::All, 18, 66, 0},           {CycleSelection::All, 40.5f, 44, NAN},
        {CycleSelection::Physical, 30, 40, 50},     {CycleSelection::Sensitivity, 40, 30, 40},
        {CycleSelection::Intellectual, 50, 50, 50},
    };
    for (const auto& c : cases) {
        ProgramState state;
        state.selection = c.selection;
        state.chartRow.physicalColumn = c.physical;
        state.chartRow.sensitivityColumn = c.sensitivity;
        state.chartRow.intellectualColumn = c.intellectual;
        Text expected;
        const bool physical = c.selection == CycleSelection::Physical || c.selection == CycleSelection::All;
        const bool sensitivity = c.selection == CycleSelection::Sensitivity || c.selection == CycleSelection::All;
        const bool intellectual = c.selection == CycleSelection::Intellectual || c.selection == CycleSelection::All;
        for (int k = FIRST_PLOT_COLUMN; k < LINE_END_COLUMN; ++k) {
            const auto column = static_cast<float>(k);
            expected += physical && column == c.physical           ? 'P'
                        : sensitivity && column == c.sensitivity   ? 'S'
                        : intellectual && column == c.intellectual ? 'I'
                        : k == CENTER_LINE_COLUMN                  ? 'X'
                                                                   : ' ';
        }
        std::uint8_t area[PLOT_AREA_WIDTH];
        // Cells that fillPlotArea left unwritten would keep their z and fail the comparison, so it
        // has to write the spaces too.
        std::memset(area, 'z', sizeof area);  // left by the line before
        const int rightmost = fillPlotArea(state, area);
        EXPECT_EQ(Text(reinterpret_cast<const char*>(area), sizeof area), expected)
            << c.physical << " " << c.sensitivity << " " << c.intellectual;
        // There is always a character to find, because column 40 holds the X or a cycle drawn over
        // it. For 19, 65, 62 the rightmost column is 65; for 18, 66, 0 it is 40.
        EXPECT_EQ(rightmost, FIRST_PLOT_COLUMN + static_cast<int>(expected.find_last_not_of(' ')));
    }
}

TEST(ChartRows, CycleColumnsOnlyForTheSelectedCycles) {
    ProgramState state;
    setChartRequest(state, {3, 5, 1989}, BIRTH, 1, CycleSelection::Sensitivity);
    // At 418 days the unselected cycles would stand on columns 59 and 28, so zeros that survive
    // the chart show that their columns were not written.
    state.chartRow.physicalColumn = state.chartRow.intellectualColumn = 0;
    chartLines(state);
    EXPECT_EQ(state.chartRow.physicalColumn, 0);
    EXPECT_EQ(state.chartRow.sensitivityColumn, 36);
    EXPECT_EQ(state.chartRow.intellectualColumn, 0);
}

// plotChartLine is currentDayLine and fillPlotArea: the same
// area, rightmost column and state columns, for every selection, whole and
// fractional day counts, and columns left by an earlier chart.
TEST(ChartRows, PlotChartLineIsTheColumnsThenTheArea) {
    std::mt19937 random(14);
    // Both states live through all the iterations and get the same inputs, so the column of an
    // unselected cycle keeps its value from an earlier line and has to match too.
    ProgramState fast;
    ProgramState general;
    float days = -3000;
    int failures = 0;
    for (int i = 0; i < 40000 && failures < 10; ++i) {
        const unsigned kind = random() % 32;
        // About one line in 32 jumps to a count within 20000000 of zero, which can pass 2^24,
        // where a float no longer holds every whole number. As many add a half, which at smaller
        // counts keeps the following steps fractional until another half or a jump. The random
        // value becomes an int before the subtraction, since an unsigned one would wrap below
        // zero.
        days = kind == 0   ? static_cast<float>(static_cast<int>(random() % 40000000) - 20000000)
               : kind == 1 ? days + 0.5f
                           : days + 1;
        const auto selection = static_cast<CycleSelection>(random() % 4);
        for (ProgramState* state : {&fast, &general}) {
            state->chartRow.rowDayCount = days;
            state->selection = selection;
        }
        if (kind == 2) fast.chartRow.physicalColumn = general.chartRow.physicalColumn = 0;  // left by another chart
        std::uint8_t fastArea[PLOT_AREA_WIDTH];
        std::uint8_t generalArea[PLOT_AREA_WIDTH];
        std::memset(fastArea, 'z', sizeof fastArea);
        const int fastRightmost = plotChartLine(fast, fastArea);
        // fillPlotArea reads the columns that currentDayLine stores, so the two calls have to stay
        // in this order.
        currentDayLine(general);
        const int generalRightmost = fillPlotArea(general, generalArea);
        if (std::memcmp(fastArea, generalArea, PLOT_AREA_WIDTH) != 0 || fastRightmost != generalRightmost ||
            fast.chartRow.physicalColumn != general.chartRow.physicalColumn ||
            fast.chartRow.sensitivityColumn != general.chartRow.sensitivityColumn ||
            fast.chartRow.intellectualColumn != general.chartRow.intellectualColumn) {
            ADD_FAILURE() << days << " selection " << static_cast<int>(selection) << ": "
                          << Text(reinterpret_cast<const char*>(fastArea), PLOT_AREA_WIDTH) << " not "
                          << Text(reinterpret_cast<const char*>(generalArea), PLOT_AREA_WIDTH);
            ++failures;
        }
    }
}

}  // namespace
