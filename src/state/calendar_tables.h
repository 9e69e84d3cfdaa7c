// The two month tables of a common year, indexed by month 0..12. Their
// loading and lookups are in calendar/month_lookup.h.
#pragma once
#include <array>

struct CalendarTables {
    std::array<float, 13> daysBeforeMonth{};  // entry 0 is never written
    std::array<float, 13> daysInMonth{};
};
