#include "calendar/date_walk.h"

#include <cmath>

#include "calendar/number_width.h"

namespace {

// 400 years, after which every date repeats: Gregorian ones, and those of a
// year that is not a whole number, which is never a leap year.
constexpr double DAYS_IN_400_YEARS = 146097;
constexpr double DAYS_IN_400_COMMON_YEARS = 146000;
constexpr float YEARS_IN_CYCLE = 400;

bool isWhole(float value) { return value == std::floor(value); }

// Drops the whole 400-year cycles of a day far past its month: the walk then
// visits at most 400 years of months. The months from a whole one on repeat
// with the cycle; below 2^24 each subtraction of a month length is exact, so
// the result is the walk's, digit for digit.
void dropWholeCycles(ChartDate& date) {
    const double cycle = isWhole(date.year) ? DAYS_IN_400_YEARS : DAYS_IN_400_COMMON_YEARS;
    if (!(date.day > cycle)) return;
    const double cycles = std::floor(date.day / cycle);
    date.day = storeReal(std::fmod(double{date.day}, cycle));
    date.year = storeReal(date.year + cycles * YEARS_IN_CYCLE);
    if (date.day == 0) {
        // The cycle ended on the last day of the month before.
        date.day = storeReal(cycle);
        date.year -= YEARS_IN_CYCLE;
    }
}

}  // namespace

float monthLength(const CalendarTables& tables, float month, float year) {
    return withLeapDay(daysInMonthOf(tables, month), month, year);
}

ChartDate settleDate(const CalendarTables& tables, ChartDate date) {
    if (!std::isfinite(date.day)) return date;
    // A fractional month walks its own months up to the year's end (its
    // lengths do not repeat); from January on the months are whole.
    bool cyclesDropped = false;
    for (;;) {
        if (date.month > 12) {
            date.month = 1;
            date.year += 1;
        }
        if (!cyclesDropped && isWhole(date.month)) {
            dropWholeCycles(date);
            cyclesDropped = true;
        }
        const float length = monthLength(tables, date.month, date.year);
        if (date.day <= length) return date;
        date.day -= length;
        date.month += 1;
    }
}
