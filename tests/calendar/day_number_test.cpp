#include "calendar/day_number.h"

#include <gtest/gtest.h>

#include <cmath>

#include "state/program_error.h"

namespace {

class DayNumberTest : public ::testing::Test {
protected:
    void SetUp() override { loadCalendarTables(tables); }
    CalendarTables tables;
};

struct DateCase {
    float month, day, year;
    float dayNumber, remainder;
};

TEST_F(DayNumberTest, KnownDates) {
    const DateCase cases[] = {
        {1, 1, 1800, 0, 0},       // Wednesday
        {12, 31, 1799, -1, 6},    // Tuesday
        {1, 1, 1988, 68665, 2},   // Friday
        {1, 12, 1988, 68676, 6},  // Tuesday
        {2, 29, 1988, 68724, 5},
        {3, 1, 1988, 68725, 6},
        {2, 28, 1900, 36582, 0},
        {3, 1, 1900, 36583, 1},
        {1, 1, 1900, 36524, 5},  // Monday
        {1, 1, 2000, 73048, 3},  // Saturday
        {2, 29, 2000, 73107, 6},
        {3, 1, 2000, 73108, 0},
        {7, 4, 1776, -8581, 1},  // Thursday
        {1, 1, 1, -657071, 5},   // Monday
        {3, 5, 1989, 69094, 4},  // Sunday
        // Dates that do not exist count on into the next month.
        {2, 31, 1988, 68726, 0},
        {3, 2, 1988, 68726, 0},
        {4, 31, 1989, 69151, 5},
        {5, 1, 1989, 69151, 5},
        // Months that round to entry 0 take the January correction; 2.5 uses
        // entry 2 but neither correction.
        {0.3f, 1, 1988, 68665, 2},
        {0.5f, 1, 1988, 68665, 2},
        {2.5f, 10, 1988, 68706, 1},
        {2, 10, 1988, 68705, 0},
        // In a common year, a month between 2 and 3 loses nothing.
        {2.5f, 10, 1989, 69071, 2},
        {2, 10, 1989, 69071, 2},
        // 2100 and 1700 are common years, 1600 a leap year.
        {3, 1, 2100, 109632, 5},
        {2, 28, 2100, 109631, 4},
        {3, 1, 1700, -36465, 5},
        {3, 1, 1600, -72989, 0},
        {2, 29, 1600, -72990, 6},
        // Fractional dates give fractional results.
        {1, 1.5f, 1988, 68665.5f, 2.5f},
        {1, 1, 1988.5f, 68848.5f, 3.5f},
    };
    for (const DateCase& c : cases) {
        const DayNumberResult r = dayNumber(tables, c.month, c.day, c.year);
        EXPECT_EQ(r.dayNumber, c.dayNumber) << c.month << "," << c.day << "," << c.year;
        EXPECT_EQ(r.weekdayRemainder, c.remainder) << c.month << "," << c.day << "," << c.year;
    }
}

TEST_F(DayNumberTest, ReadsOnlyTheDaysBeforeMonthTable) {
    tables.daysInMonth = {};
    EXPECT_EQ(dayNumber(tables, 1, 12, 1988).dayNumber, 68676);
    tables.daysBeforeMonth[2] = 1000;
    EXPECT_EQ(dayNumber(tables, 2, 1, 1988).dayNumber, 68665 + 1000);
}

TEST_F(DayNumberTest, MonthOutsideTheTablesIsSubscriptOutOfRange) {
    EXPECT_THROW(dayNumber(tables, 13, 1, 1988), ProgramError);
    EXPECT_THROW(dayNumber(tables, NAN, 1, 1988), ProgramError);
}

// Beyond the exact range the count is what float arithmetic makes of it, with
// no trap: 1E+30 still gives a finite count (a whole multiple of 7 at that
// size), a year whose 365 years overflow gives an infinite count and no
// weekday, and no year gives neither.
TEST_F(DayNumberTest, HugeYearsGiveFloatResultsWithoutATrap) {
    const DayNumberResult huge = dayNumber(tables, 6, 15, 1e30f);
    EXPECT_EQ(huge.dayNumber, 3.65242487e+32f);
    EXPECT_EQ(huge.weekdayRemainder, 0);

    const DayNumberResult overflowing = dayNumber(tables, 6, 15, 3.4e38f);
    EXPECT_EQ(overflowing.dayNumber, INFINITY);
    EXPECT_TRUE(std::isnan(overflowing.weekdayRemainder));

    for (float year : {INFINITY, NAN}) {
        const DayNumberResult r = dayNumber(tables, 6, 15, year);
        EXPECT_TRUE(std::isnan(r.dayNumber)) << year;
        EXPECT_TRUE(std::isnan(r.weekdayRemainder)) << year;
    }
}

// The Gregorian count made independently: days from 1 January 1800 by adding
// or taking whole years.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int monthLength(int month, int year) {
    static const int LENGTHS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return LENGTHS[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

TEST_F(DayNumberTest, EveryDayFromYearOneTo2400) {
    long firstOfYear = 0;  // day number of 1 January of year 1
    for (int year = 1; year < 1800; ++year) firstOfYear -= isLeapYear(year) ? 366 : 365;
    ASSERT_EQ(firstOfYear, -657071);

    float previous = 0;
    float previousRemainder = 0;
    bool first = true;
    int failures = 0;
    for (int year = 1; year <= 2400 && failures < 10; ++year) {
        const DayNumberResult newYear = dayNumber(tables, 1, 1, static_cast<float>(year));
        if (newYear.dayNumber != static_cast<float>(firstOfYear)) {
            ADD_FAILURE() << "1 January " << year << ": " << newYear.dayNumber << " not " << firstOfYear;
            ++failures;
        }
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= monthLength(month, year); ++day) {
                const DayNumberResult r =
                    dayNumber(tables, static_cast<float>(month), static_cast<float>(day), static_cast<float>(year));
                const bool consecutive = first || (r.dayNumber == previous + 1 &&
                                                   r.weekdayRemainder == std::fmod(previousRemainder + 1, 7.0f));
                const bool inRange = r.weekdayRemainder >= 0 && r.weekdayRemainder <= 6 &&
                                     r.weekdayRemainder == std::floor(r.weekdayRemainder);
                if (!consecutive || !inRange) {
                    ADD_FAILURE() << month << "," << day << "," << year << ": " << r.dayNumber << " remainder "
                                  << r.weekdayRemainder << " after " << previous;
                    ++failures;
                }
                previous = r.dayNumber;
                previousRemainder = r.weekdayRemainder;
                first = false;
            }
        }
        firstOfYear += isLeapYear(year) ? 366 : 365;
    }
    EXPECT_EQ(previous, 219510);  // 31 December 2400
}

}  // namespace
