#include "chart/day_walk.h"

#include <cmath>
#include <limits>

#include "calendar/day_number.h"
#include "calendar/number_width.h"
#include "chart/cycle_position.h"

namespace {

constexpr double DAYS_IN_WEEK = 7;

// A month or day of the birth date, when whole and within a row's reach.
std::int32_t birthPart(float value, double high) {
    std::int32_t whole = 0;
    return wholeWithin(value, 1, high, whole) ? whole : 0;
}

}  // namespace

std::uint64_t chartLineCount(float daysToDisplay) {
    if (!(daysToDisplay >= 1)) return 0;  // NaN included
    const double whole = std::floor(static_cast<double>(daysToDisplay));
    // 2^64 and above do not fit; such a chart runs until it is stopped.
    if (whole >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(whole);
}

void startChartRows(ProgramState& state) {
    ChartDate first{state.startMonth, state.startDay, state.startYear};
    // A whole start month carries a day past its end on as the day number
    // counts it; with a fractional one the stepping alone settles the date.
    if (state.startMonth == std::floor(state.startMonth)) first = settleDate(state.calendar, first);
    state.chartRow.rowMonth = first.month;
    state.chartRow.rowYear = first.year;
    state.chartRow.rowDay = first.day - 1;
    // The signed count makes every line's cycles those of its own date,
    // before the birth date as after it.
    const float startCount = state.startDayNumber - state.birthDayNumber;
    if (startCount < 0) {
        // Before the birth date the start date's own remainder is the exact
        // weekday, at any distance.
        state.chartRow.rowWeekday = storeReal(double{weekdayRemainderOf(state.startDayNumber)} - 1.0);
    } else {
        // ((daysSinceBirth + birthWeekday) mod 7) - 1 with the distance as
        // the dialog set it, rounded once, at the end (number_width.h).
        const double weekday = double{startCount} + state.birthWeekday;
        state.chartRow.rowWeekday = storeReal(weekday - DAYS_IN_WEEK * std::floor(weekday / DAYS_IN_WEEK) - 1.0);
    }
    state.chartRow.rowDayCount = startCount - 1;
    state.chartRow.daysSinceBirth -= 1;
    state.chartRow.lengthMonth = state.chartRow.lengthYear = NO_LENGTH_KEY;
}

void nextChartRow(ProgramState& state) {
    stepRow(state.chartRow, [&](ChartRow& row) {
        // None is kept while it is worked out (which raises what it raises).
        row.lengthMonth = row.lengthYear = NO_LENGTH_KEY;
        return monthLength(state.calendar, row.rowMonth, row.rowYear);
    });
}

bool isBirthdayRow(const ProgramState& state) {
    const ChartRow& row = state.chartRow;
    return isBirthday(row.rowMonth, row.rowDay, row.rowDayCount, state.birthMonth, state.birthDay);
}

float birthdayAgeIn(const ProgramState& state, float rowYear) { return std::fabs(rowYear - state.birthYear); }

RealDayLine currentDayLine(ProgramState& state) {
    ChartRow& row = state.chartRow;
    RealDayLine line = rowDayLine(row, isBirthdayRow(state), lineDayRemainders(row.rowDayCount, row.cycleRemainders));
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        const Cycle& cycle = CYCLES[c];
        if (line.wholeCount) {
            const int remainder = row.cycleRemainders.remainder[c];
            line.remainder[c] = static_cast<std::uint8_t>(remainder);
            line.column[c] = cycle.remainderColumns[static_cast<std::size_t>(remainder)];
            if (isSelected(state.selection, c)) row.*cycle.column = line.column[c];
        } else if (isSelected(state.selection, c)) {
            row.*cycle.column = cyclePosition(row.rowDayCount, cycle.period);
            line.column[c] = static_cast<std::uint8_t>(row.*cycle.column);  // always 26 to 62
        }
    }
    return line;
}

bool startWholeRow(const ProgramState& state, std::uint64_t lines, WholeRow& rows) {
    const ChartRow& row = state.chartRow;
    if (static_cast<double>(lines) >= EXACT_WHOLE_LIMIT) return false;
    // Every count and the year grow by at most 1 a line.
    const double reach = EXACT_WHOLE_LIMIT - static_cast<double>(lines) - 1;
    if (!wholeWithin(row.rowDay, 1, 31, rows.rowDay) || !wholeWithin(row.rowMonth, 1, 12, rows.rowMonth) ||
        !wholeWithin(row.rowWeekday, 0, 6, rows.rowWeekday) || !wholeWithin(row.rowYear, -reach, reach, rows.rowYear) ||
        !wholeWithin(row.rowDayCount, -reach, reach, rows.rowDayCount) ||
        !wholeWithin(row.daysSinceBirth, -reach, reach, rows.daysSinceBirth)) {
        return false;
    }
    rows.daysInMonth[0] = 0;
    for (int month = 1; month <= 12; ++month) {
        // February's leap day makes at most 31 too.
        if (!wholeWithin(state.calendar.daysInMonth[static_cast<std::size_t>(month)], 1, month == 2 ? 30 : 31,
                         rows.daysInMonth[month])) {
            return false;
        }
    }
    // The kept length, when it is one of a month of the tables; otherwise it
    // is worked out again at the next line, as the row state would.
    rows.lengthMonth = rows.lengthYear = rows.rowMonthLength = 0;
    std::int32_t keptMonth = 0, keptYear = 0;
    if (wholeWithin(row.lengthMonth, 1, 12, keptMonth) && wholeWithin(row.lengthYear, -reach, reach, keptYear)) {
        rows.lengthMonth = keptMonth;
        rows.lengthYear = keptYear;
        rows.rowMonthLength = withLeapDay(rows.daysInMonth[keptMonth], keptMonth, keptYear);
        if (static_cast<float>(rows.rowMonthLength) != row.rowMonthLength) rows.lengthMonth = 0;
    }
    for (int c = 0; c < CYCLE_COUNT; ++c) rows.remainder[c] = remainderOf(rows.rowDayCount, periodDays(CYCLES[c]));
    rows.birthMonth = birthPart(state.birthMonth, 12);
    rows.birthDay = birthPart(state.birthDay, 31);
    return true;
}

void storeWholeRow(ProgramState& state, const WholeRow& rows) {
    ChartRow& row = state.chartRow;
    row.rowDay = static_cast<float>(rows.rowDay);
    row.rowMonth = static_cast<float>(rows.rowMonth);
    row.rowYear = static_cast<float>(rows.rowYear);
    row.rowWeekday = static_cast<float>(rows.rowWeekday);
    row.rowDayCount = static_cast<float>(rows.rowDayCount);
    row.daysSinceBirth = static_cast<float>(rows.daysSinceBirth);
    row.lengthMonth = static_cast<float>(rows.lengthMonth);
    row.lengthYear = static_cast<float>(rows.lengthYear);
    row.rowMonthLength = static_cast<float>(rows.rowMonthLength);
    row.cycleRemainders.count = row.rowDayCount;
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        const Cycle& cycle = CYCLES[c];
        row.cycleRemainders.remainder[c] = rows.remainder[c];
        if (isSelected(state.selection, c)) {
            row.*cycle.column = cycle.remainderColumns[static_cast<std::size_t>(rows.remainder[c])];
        }
    }
}
