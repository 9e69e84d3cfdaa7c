// The one walk of a chart's days: the row state stepped a day at a time by
// one rule, run in integers over the stretches whose values a float holds
// exactly and in single precision otherwise, each day handed on as a
// DayLine. A stretch stepped in integers gives every line the values that
// stepping the row state itself gives, and leaves the row state as that
// would.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "calendar/date_walk.h"
#include "chart/cycles.h"
#include "state/program_state.h"

// One day of the chart as its writers take it. Number is std::int32_t for a
// day stepped in integers (then the month is 1..12, the day 1..31, the
// weekday 0..6 and the count within 2^24) and float for one stepped in
// single precision.
template <typename Number>
struct DayLine {
    Number month, day, year;
    Number weekday;   // as rowWeekday: the weekday remainder, 0 for Wednesday to 6 for Tuesday
    Number dayCount;  // from the birth date, negative before it
    bool birthday;
    // The count is whole within 2^24 in magnitude: the remainders are its
    // own, and the columns those of all three cycles.
    bool wholeCount;
    std::uint8_t remainder[CYCLE_COUNT];  // by the cycles' periods
    std::uint8_t column[CYCLE_COUNT];     // 26 to 62, of at least the selected cycles
};
using WholeDayLine = DayLine<std::int32_t>;
using RealDayLine = DayLine<float>;

// The number of day lines: the whole part of daysToDisplay, 0 below 1. A
// count beyond any counter's reach gives the largest one.
std::uint64_t chartLineCount(float daysToDisplay);

// Puts the row state one day before the chart start, so that the first
// nextChartRow brings it to the start date, its weekday and its day count. A
// start day past the end of a whole start month is carried into the next
// month, as the day number counts it.
void startChartRows(ProgramState& state);

// The birthday test: the line's date is the birthday, on or after the birth
// date itself.
template <typename Number>
constexpr bool isBirthday(Number month, Number day, Number dayCount, Number birthMonth, Number birthDay) {
    return month == birthMonth && day == birthDay && dayCount >= 0;
}

// The day line of a row state of either kind (the members of ChartRow's
// date part), its cycles left for the caller to set.
template <typename Row, typename Number = decltype(Row::rowMonth)>
[[gnu::always_inline]] inline DayLine<Number> rowDayLine(const Row& row, bool birthday, bool wholeCount) {
    return DayLine<Number>{.month = row.rowMonth,
                           .day = row.rowDay,
                           .year = row.rowYear,
                           .weekday = row.rowWeekday,
                           .dayCount = row.rowDayCount,
                           .birthday = birthday,
                           .wholeCount = wholeCount,
                           .remainder = {},
                           .column = {}};
}

// The stepping rule, for a row state of either kind (the members of
// ChartRow's date part): day count, day and weekday grow by 1, then month
// and year are settled. lengthOf(row) gives the length of the row's month.
template <typename Row, typename LengthOf>
void stepRow(Row& row, LengthOf lengthOf) {
    row.rowDayCount += 1;
    row.daysSinceBirth += 1;  // the distance, as the summary showed it, line by line
    row.rowDay += 1;
    row.rowWeekday += 1;
    // The month's length changes only with its month and year; it is worked
    // out again whenever either differs.
    if (row.rowMonth != row.lengthMonth || row.rowYear != row.lengthYear) {
        row.rowMonthLength = lengthOf(row);
        row.lengthMonth = row.rowMonth;
        row.lengthYear = row.rowYear;
    }
    if (row.rowDay > row.rowMonthLength) {
        row.rowMonth += 1;
        row.rowDay = 1;
    }
    if (row.rowWeekday >= 7) row.rowWeekday = 0;
    if (row.rowMonth > 12) {
        row.rowMonth = 1;
        row.rowYear += 1;
    }
}

// One day on in single precision (with the Gregorian February).
void nextChartRow(ProgramState& state);

// The birthday test on the current row.
bool isBirthdayRow(const ProgramState& state);

// The age on the banner above a birthday line of the given year.
float birthdayAgeIn(const ProgramState& state, float rowYear);

// The current row as a line, its columns set in the row state for the
// selected cycles (from the remainders where the count is whole, else from
// cyclePosition).
RealDayLine currentDayLine(ProgramState& state);

// The row state in integers, with the remainders of its day count and the
// month lengths of a common year.
struct WholeRow {
    std::int32_t rowDay, rowMonth, rowYear, rowWeekday;
    std::int32_t rowDayCount, daysSinceBirth;
    std::int32_t lengthMonth, lengthYear, rowMonthLength;  // lengthMonth 0: none kept
    int remainder[CYCLE_COUNT];
    std::int32_t birthMonth, birthDay;  // 0 when not whole: no line matches
    std::int32_t daysInMonth[13];
};

// The row state (between two lines of a chart) in row, when it is whole and
// the next `lines` lines keep every value exact; false otherwise.
bool startWholeRow(const ProgramState& state, std::uint64_t lines, WholeRow& row);

// One day on in integers, and the line of the day.
[[gnu::always_inline]] inline WholeDayLine nextWholeLine(WholeRow& row) {
    stepRow(row, [](const WholeRow& r) { return withLeapDay(r.daysInMonth[r.rowMonth], r.rowMonth, r.rowYear); });
    WholeDayLine line =
        rowDayLine(row, isBirthday(row.rowMonth, row.rowDay, row.rowDayCount, row.birthMonth, row.birthDay), true);
#pragma GCC unroll 3
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        row.remainder[c] = stepRemainder(row.remainder[c], periodDays(CYCLES[c]));
        line.remainder[c] = static_cast<std::uint8_t>(row.remainder[c]);
        line.column[c] = CYCLES[c].remainderColumns[static_cast<std::size_t>(row.remainder[c])];
    }
    return line;
}

// The row state as the lines stepped in row leave it.
void storeWholeRow(ProgramState& state, const WholeRow& row);

// Lines stepped in integers at a time, at most.
constexpr std::uint64_t WHOLE_STRETCH = 4096;

// The next `count` lines of a chart whose rows were started, each to
// write(line, i) for i from 0: a WholeDayLine for the lines of a stretch
// that can be stepped in integers, a RealDayLine (after nextChartRow) for
// the others. The row state is as nextChartRow and currentDayLine leave it
// after the last line; a write that throws leaves it where its stretch
// began, or after the line before it.
template <typename Write>
void walkDays(ProgramState& state, std::uint64_t count, Write&& write) {
    for (std::uint64_t index = 0; index < count;) {
        const std::uint64_t stretch = std::min(count - index, WHOLE_STRETCH);
        WholeRow start;
        if (startWholeRow(state, stretch, start)) {
            WholeRow row = start;  // its address taken by nobody: in registers for the loop
            for (const std::uint64_t end = index + stretch; index < end; ++index) write(nextWholeLine(row), index);
            start = row;
            storeWholeRow(state, start);
            continue;
        }
        for (const std::uint64_t end = index + stretch; index < end; ++index) {
            nextChartRow(state);
            write(currentDayLine(state), index);
        }
    }
}

// Every line of a chart (startChartRows, then walkDays): the first one is
// always stepped in single precision, since it settles the row state.
template <typename Write>
void walkChart(ProgramState& state, Write&& write) {
    startChartRows(state);
    const std::uint64_t lines = chartLineCount(state.daysToDisplay);
    if (lines == 0) return;
    nextChartRow(state);
    write(currentDayLine(state), std::uint64_t{0});
    walkDays(state, lines - 1, [&](const auto& line, std::uint64_t index) { write(line, index + 1); });
}
