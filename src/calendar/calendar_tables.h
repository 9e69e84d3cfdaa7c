// The two month tables of a common year, indexed by month 0..12, their
// loading, and the lookups by the month index rule.
#pragma once
#include <array>

struct CalendarTables {
    std::array<float, 13> daysBeforeMonth{};  // entry 0 is never written
    std::array<float, 13> daysInMonth{};
};

// Writes entries 1 to 12 of both tables; entry 0 keeps its 0.
void loadCalendarTables(CalendarTables& tables);

// The entry for a month under the index rule (month_index.h); ProgramError 9
// when the rounded month lies outside 0..12.
float daysBeforeMonthOf(const CalendarTables& tables, float month);
float daysInMonthOf(const CalendarTables& tables, float month);
