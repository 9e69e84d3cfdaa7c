// Month lengths with the Gregorian February, and the walk that carries a day
// past the end of its month on into the following months.
#pragma once
#include <cmath>
#include <cstdint>

#include "calendar/month_lookup.h"

// A date as three reals, as typed or as stepped.
struct ChartDate {
    float month = 0;
    float day = 0;
    float year = 0;
};

inline bool isMultipleOf(float value, int divisor) { return std::fmod(double{value}, divisor) == 0; }
constexpr bool isMultipleOf(std::int32_t value, int divisor) { return value % divisor == 0; }

// Divisible by 4, and a century year only when divisible by 400: for a year
// as a real (one that is not a whole number is never a leap year) and for a
// whole one in integers.
template <typename Number>
constexpr bool isLeapYear(Number year) {
    return isMultipleOf(year, 4) && (!isMultipleOf(year, 100) || isMultipleOf(year, 400));
}

// A month's length from its length in a common year: 1 more for month 2 of a
// leap year.
template <typename Number>
constexpr Number withLeapDay(Number commonLength, Number month, Number year) {
    return month == 2 && isLeapYear(year) ? commonLength + 1 : commonLength;
}

// daysInMonth of the month, plus 1 for month 2 of a leap year.
float monthLength(const CalendarTables& tables, float month, float year);

// Walks month by month until the day lies within its month: a day past the
// month's end moves on into the next month, after December into January of
// the next year. Answers at once for any day, however large.
ChartDate settleDate(const CalendarTables& tables, ChartDate date);
