#include "chart/date_walk.h"

#include <cmath>

namespace {

// 400 Gregorian years, the cycle after which every date repeats.
constexpr double DAYS_IN_400_YEARS = 146097;
constexpr float YEARS_IN_CYCLE = 400;

bool isMultipleOf(double value, double divisor) { return std::fmod(value, divisor) == 0; }

}  // namespace

bool isLeapYear(float year) {
    if (!isMultipleOf(year, 4)) return false;
    return !isMultipleOf(year, 100) || isMultipleOf(year, 400);
}

float monthLength(const CalendarTables& tables, float month, float year) {
    float length = daysInMonthOf(tables, month);
    if (month == 2 && isLeapYear(year)) length += 1;
    return length;
}

ChartDate settleDate(const CalendarTables& tables, ChartDate date) {
    if (!std::isfinite(date.day)) return date;
    // A day beyond a whole cycle first drops whole cycles of 400 years, so
    // that the walk below visits at most 400 years of months; below that
    // size every value stays as it is, digit for digit.
    if (date.day > DAYS_IN_400_YEARS) {
        const double cycles = std::floor(date.day / DAYS_IN_400_YEARS);
        date.day = static_cast<float>(std::fmod(static_cast<double>(date.day), DAYS_IN_400_YEARS));
        date.year = static_cast<float>(date.year + cycles * YEARS_IN_CYCLE);
        if (date.day == 0) {
            // The cycle ended on the last day of the month before.
            date.day = static_cast<float>(DAYS_IN_400_YEARS);
            date.year -= YEARS_IN_CYCLE;
        }
    }
    for (;;) {
        if (date.month > 12) {
            date.month = 1;
            date.year += 1;
        }
        const float length = monthLength(tables, date.month, date.year);
        if (date.day <= length) return date;
        date.day -= length;
        date.month += 1;
    }
}
