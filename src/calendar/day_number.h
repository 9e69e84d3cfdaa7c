// Serial day numbers counted from 1 January 1800 (day 0, a Wednesday) by the
// Gregorian rule, with the weekday remainder 0..6 (0 Wednesday .. 6 Tuesday).
#pragma once
#include "calendar/month_lookup.h"

struct DayNumberResult {
    float dayNumber;
    float weekdayRemainder;
};

// Any real month, day and year: a fractional date gives a fractional result.
// Reads only daysBeforeMonth; ProgramError 9 for a month whose index lies
// outside 0..12.
DayNumberResult dayNumber(const CalendarTables& tables, float month, float day, float year);

// The weekday remainder of a day number: n - 7 * floor(n / 7) in double, 0
// to 6 for a whole n, negative ones included.
float weekdayRemainderOf(float dayNumber);
