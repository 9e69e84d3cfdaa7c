// Month lengths with the Gregorian February, and the walk that carries a day
// past the end of its month on into the following months.
#pragma once
#include "calendar/month_lookup.h"

// A date as three reals, as typed or as stepped.
struct ChartDate {
    float month = 0;
    float day = 0;
    float year = 0;
};

// Divisible by 4, and a century year only when divisible by 400. A year that
// is not a whole number is never a leap year.
bool isLeapYear(float year);

// daysInMonth of the month, plus 1 for month 2 of a leap year.
float monthLength(const CalendarTables& tables, float month, float year);

// Walks month by month until the day lies within its month: a day past the
// month's end moves on into the next month, after December into January of
// the next year. Answers at once for any day, however large.
ChartDate settleDate(const CalendarTables& tables, ChartDate date);
