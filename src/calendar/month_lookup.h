// The loading of the two month tables (state/calendar_tables.h) and the
// lookups by the month index rule.
#pragma once
#include "state/calendar_tables.h"

// Writes entries 1 to 12 of both tables; entry 0 keeps its 0.
void loadCalendarTables(CalendarTables& tables);

// The entry for a month under the index rule (month_index.h); ProgramError 9
// when the rounded month lies outside 0..12.
float daysBeforeMonthOf(const CalendarTables& tables, float month);
float daysInMonthOf(const CalendarTables& tables, float month);
