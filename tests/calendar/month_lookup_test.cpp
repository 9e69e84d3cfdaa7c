/*
 * Checks the two month tables and the rule that turns a float month into a subscript.
 * loadCalendarTables must run before a lookup, since it fills entries 1 to 12; monthIndex then
 * rounds the month and raises ProgramError when the result lies outside 0 to 12. The lookups are
 * tested last, as they combine both parts.
 */
#include "calendar/month_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "calendar/month_index.h"
#include "state/program_error.h"

namespace {

// Running sums of the lengths below: entry 3 is 31 + 28 = 59. February counts 28, so the tables
// know no leap day.
constexpr std::array<float, 13> EXPECTED_BEFORE = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<float, 13> EXPECTED_IN = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

TEST(CalendarTables, LoadingFillsEntriesOneToTwelveAndKeepsEntryZero) {
    CalendarTables tables;
    loadCalendarTables(tables);
    EXPECT_EQ(tables.daysBeforeMonth, EXPECTED_BEFORE);
    EXPECT_EQ(tables.daysInMonth, EXPECTED_IN);

    loadCalendarTables(tables);  // a reload before the next chart changes nothing
    EXPECT_EQ(tables.daysBeforeMonth, EXPECTED_BEFORE);
    EXPECT_EQ(tables.daysInMonth, EXPECTED_IN);
}

TEST(CalendarTables, LoadingNeverWritesEntryZero) {
    CalendarTables tables;
    // Values that loading would never produce, so any write to entry 0 shows.
    tables.daysBeforeMonth[0] = -5;
    tables.daysInMonth[0] = -7;
    loadCalendarTables(tables);
    EXPECT_EQ(tables.daysBeforeMonth[0], -5);
    EXPECT_EQ(tables.daysInMonth[0], -7);
}

struct IndexCase {
    float month;
    int index;
};

TEST(MonthIndex, RoundsToNearestWithHalvesToEven) {
    // 0x1.fffffep-2f is the float just below 0.5. Adding 0.5 and cutting off would round it up to
    // 1, so that shortcut fails here.
    const IndexCase cases[] = {
        {0.3f, 0}, {0.5f, 0},   {0.50001f, 1}, {1, 1}, {1.4999f, 1}, {1.5f, 2},           {2.5f, 2},  {2.5001f, 3},
        {3.5f, 4}, {11.5f, 12}, {12, 12},      {0, 0}, {6.7f, 7},    {0x1.fffffep-2f, 0}, {-0.5f, 0},
    };
    for (const IndexCase& c : cases) EXPECT_EQ(monthIndex(c.month), c.index) << c.month;
}

TEST(MonthIndex, OutsideTheTablesIsSubscriptOutOfRange) {
    const float months[] = {12.5001f, 13, -0.6f, -1, 1e30f, -1e30f, INFINITY, -INFINITY, NAN};
    for (float month : months) {
        try {
            monthIndex(month);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << month << " gave an index";
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.number, 9) << month;
        }
    }
    EXPECT_EQ(monthIndex(12.5f), 12);  // the half goes to the even 12
}

TEST(CalendarTables, LookupsUseTheIndexRule) {
    CalendarTables tables;
    loadCalendarTables(tables);
    EXPECT_EQ(daysInMonthOf(tables, 2), 28);
    EXPECT_EQ(daysInMonthOf(tables, 1.5f), 28);
    EXPECT_EQ(daysInMonthOf(tables, 2.5f), 28);
    // 3.5 goes to the even 4, April, while 2.5 above stays at 2.
    EXPECT_EQ(daysInMonthOf(tables, 3.5f), 30);
    EXPECT_EQ(daysInMonthOf(tables, 11.5f), 31);
    // 0.5 rounds to entry 0, which is valid and holds 0 days.
    EXPECT_EQ(daysInMonthOf(tables, 0.5f), 0);
    EXPECT_EQ(daysBeforeMonthOf(tables, 0.3f), 0);
    EXPECT_EQ(daysBeforeMonthOf(tables, 12), 334);
    EXPECT_EQ(daysBeforeMonthOf(tables, 2.5f), 31);
    EXPECT_THROW(daysInMonthOf(tables, 13), ProgramError);
}

}  // namespace
