#include "chart/day_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "calendar/date_walk.h"
#include "support/chart_request.h"

namespace {

// A line as the writers read it, whichever kind the walk handed on.
struct SeenLine {
    float month, day, year, weekday, count;
    bool birthday, wholeCount;
    int remainder[CYCLE_COUNT];
    int column[CYCLE_COUNT];
    bool stepped;  // a WholeDayLine
    bool operator==(const SeenLine& other) const {
        const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        bool equal = same(month, other.month) && same(day, other.day) && same(year, other.year) &&
                     same(weekday, other.weekday) && same(count, other.count) && birthday == other.birthday &&
                     wholeCount == other.wholeCount;
        for (int c = 0; c < CYCLE_COUNT; ++c) {
            equal = equal && column[c] == other.column[c] && (!wholeCount || remainder[c] == other.remainder[c]);
        }
        return equal;
    }
};

std::ostream& operator<<(std::ostream& out, const SeenLine& l) {
    return out << l.month << "/" << l.day << "/" << l.year << " wd " << l.weekday << " count " << l.count
               << (l.birthday ? " birthday" : "") << (l.wholeCount ? " whole" : "") << " columns " << l.column[0] << " "
               << l.column[1] << " " << l.column[2];
}

template <typename Number>
SeenLine seen(const DayLine<Number>& line, CycleSelection selection) {
    SeenLine s{static_cast<float>(line.month),
               static_cast<float>(line.day),
               static_cast<float>(line.year),
               static_cast<float>(line.weekday),
               static_cast<float>(line.dayCount),
               line.birthday,
               line.wholeCount,
               {},
               {},
               std::is_integral_v<Number>};
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        s.remainder[c] = line.remainder[c];
        // Only the selected cycles' columns are the line's where its count
        // is not whole.
        s.column[c] = line.wholeCount || isSelected(selection, c) ? line.column[c] : -1;
    }
    return s;
}

// The row state as the chart's steps leave it, field by field.
void expectSameRows(const ChartRow& a, const ChartRow& b, CycleSelection selection, const char* where) {
    const auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    EXPECT_TRUE(same(a.rowMonth, b.rowMonth) && same(a.rowDay, b.rowDay) && same(a.rowYear, b.rowYear) &&
                same(a.rowWeekday, b.rowWeekday) && same(a.rowDayCount, b.rowDayCount) &&
                same(a.daysSinceBirth, b.daysSinceBirth))
        << where;
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        if (isSelected(selection, c)) {
            EXPECT_EQ(a.*CYCLES[c].column, b.*CYCLES[c].column) << where << " cycle " << c;
        }
    }
}

struct WalkCase {
    ChartDate start, birth;
    float days;
    CycleSelection selection;
};

// walkDays hands on, for every line, the values that stepping the row state
// one day at a time in single precision gives, and leaves the row state as
// that does; the stretches stepped in integers, and the lines where they
// cannot be, alike. The charts cross month and year ends, leap days of
// century years, the birth date, 2^24 days and years, and have fractional
// dates and counts.
TEST(DayWalk, StretchesInIntegersAreTheDaysSteppedOneByOne) {
    const WalkCase cases[] = {
        {{3, 5, 1989}, {1, 12, 1988}, 20000, CycleSelection::All},
        {{2, 27, 1896}, {2, 29, 1896}, 40000, CycleSelection::Physical},     // 1900 and 2000
        {{12, 20, 1987}, {1, 12, 1988}, 3000, CycleSelection::Sensitivity},  // across the birth date
        {{1, 5, 1989}, {1, 5, 1960}, 3000, CycleSelection::Intellectual},    // birthdays
        {{1, 5, 1989}, {12, 31, 1960}, 3000, CycleSelection::All},           // on the 31st
        {{1, 5, 1989}, {2, 29, 1960}, 3000, CycleSelection::All},            // on a leap day
        {{4, 31, 1989}, {1, 12, 1988}, 600, CycleSelection::All},            // a start past its month
        {{3, 5.5f, 1989}, {1, 12, 1988}, 1500, CycleSelection::All},         // fractional start day
        {{2.5f, 5, 1989}, {1, 12, 1988}, 1500, CycleSelection::All},         // fractional start month
        {{3, 5, 1989}, {1, 12.5f, 1988}, 1500, CycleSelection::All},         // fractional counts
        {{3, 5, 1989}, {2.5f, 12, 1988}, 1500, CycleSelection::All},         // a birth month no line has
        {{1, 1, 47732}, {1, 1, 1800}, 3000, CycleSelection::All},            // counts across 2^24
        {{1, 1, 1800}, {1, 1, 47735}, 3000, CycleSelection::All},            // and below -2^24
        {{1, 1, 16776600}, {1, 1, 16776590}, 5000, CycleSelection::All},     // years across 2^24
        {{3, 5, 1e30f}, {1, 12, 1988}, 300, CycleSelection::All},            // no whole count
        {{12, 1, 9999}, {1, 12, 1988}, 1000, CycleSelection::Intellectual},  // years past 9999
    };
    for (const WalkCase& c : cases) {
        ProgramState walked;
        setChartRequest(walked, c.start, c.birth, c.days, c.selection);
        ProgramState stepped;
        setChartRequest(stepped, c.start, c.birth, c.days, c.selection);
        std::vector<SeenLine> lines;
        std::uint64_t next = 0;
        int wholeLines = 0;
        walkChart(walked, [&](const auto& line, std::uint64_t index) {
            EXPECT_EQ(index, next++);
            lines.push_back(seen(line, c.selection));
            wholeLines += lines.back().stepped ? 1 : 0;
        });
        startChartRows(stepped);
        const std::uint64_t count = chartLineCount(stepped.daysToDisplay);
        ASSERT_EQ(lines.size(), count) << c.start.year;
        int failures = 0;
        for (std::uint64_t i = 0; i < count && failures < 5; ++i) {
            nextChartRow(stepped);
            const SeenLine expected = seen(currentDayLine(stepped), c.selection);
            if (!(lines[i] == expected)) {
                ADD_FAILURE() << c.start.month << "/" << c.start.day << "/" << c.start.year << " line " << i << ": "
                              << lines[i] << "\n  not " << expected;
                ++failures;
            }
        }
        expectSameRows(walked.chartRow, stepped.chartRow, c.selection, "after the chart");
        // The whole charts of whole dates go mostly in integers.
        if (c.start.day == std::floor(c.start.day) && c.start.month == std::floor(c.start.month) &&
            c.start.year < 10000 && c.birth.day == 12 && c.birth.month == 1) {
            EXPECT_GT(wholeLines, static_cast<int>(count) / 2) << c.start.year;
        }
    }
}

// The dates of a long walk, checked against a calendar worked out apart:
// every day follows the one before, months have their Gregorian lengths and
// the weekday goes round by one.
TEST(DayWalk, DatesFollowTheGregorianCalendar) {
    constexpr int LENGTHS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    ProgramState state;
    setChartRequest(state, {1, 1, 1583}, {1, 1, 1583}, 200000, CycleSelection::All);
    int month = 1, day = 1, year = 1583, weekday = -1;
    std::int64_t count = 0;
    int failures = 0;
    walkChart(state, [&](const auto& line, std::uint64_t index) {
        if (index > 0) {
            weekday = (weekday + 1) % 7;
            ++count;
            if (++day > LENGTHS[month - 1] + (month == 2 && leap(year) ? 1 : 0)) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        } else {
            weekday = static_cast<int>(line.weekday);
        }
        const bool right = static_cast<float>(line.month) == static_cast<float>(month) &&
                           static_cast<float>(line.day) == static_cast<float>(day) &&
                           static_cast<float>(line.year) == static_cast<float>(year) &&
                           static_cast<float>(line.weekday) == static_cast<float>(weekday) &&
                           static_cast<float>(line.dayCount) == static_cast<float>(count) &&
                           line.birthday == (month == 1 && day == 1);
        if (!right && failures++ < 5) {
            ADD_FAILURE() << "line " << index << ": " << static_cast<float>(line.month) << "/"
                          << static_cast<float>(line.day) << "/" << static_cast<float>(line.year) << " not " << month
                          << "/" << day << "/" << year;
        }
    });
    EXPECT_EQ(year, 2130);
}

}  // namespace
