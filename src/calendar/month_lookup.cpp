/*
 * Fills the two month tables of a common year and reads them by a month that may be fractional,
 * leaving the rounding and the range check to monthIndex.
 */
#include "calendar/month_lookup.h"

#include <cstddef>

#include "calendar/month_index.h"

namespace {

// January to December of a common year.
constexpr std::array<float, 12> DAYS_BEFORE_MONTH = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// February stays at 28 here; monthLength adds the leap day.
constexpr std::array<float, 12> DAYS_IN_MONTH = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

void loadCalendarTables(CalendarTables& tables) {
    // The source arrays start at 0 and the tables at 1, so December's 334 moves from place 11 to
    // entry 12.
    for (std::size_t m = 1; m <= 12; ++m) tables.daysBeforeMonth[m] = DAYS_BEFORE_MONTH[m - 1];
    for (std::size_t m = 1; m <= 12; ++m) tables.daysInMonth[m] = DAYS_IN_MONTH[m - 1];
}

float daysBeforeMonthOf(const CalendarTables& tables, float month) {
    // monthIndex throws before the array is touched, so the subscript is within 0 to 12.
    return tables.daysBeforeMonth[static_cast<std::size_t>(monthIndex(month))];
}

float daysInMonthOf(const CalendarTables& tables, float month) {
    return tables.daysInMonth[static_cast<std::size_t>(monthIndex(month))];
}
