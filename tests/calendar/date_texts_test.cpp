/*
 * Checks the names and abbreviations of months and weekdays against tables, each row giving a
 * float number and the two texts expected for it. Every lookup has to return a text: a number that
 * matches no entry exactly gets the last one, December or Tuesday, instead of an error.
 */
#include "calendar/date_texts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct MonthCase {
    float month;
    const char* name;
    const char* abbrev;
};

TEST(DateTexts, MonthNamesAndAbbreviations) {
    // nextafter gives the floats right beside 1 and 11, so the match has to be exact, with no
    // rounding: the float just above 1 is already December.
    const MonthCase cases[] = {
        {1, "January", "Jan"},
        {2, "February", "Feb"},
        {3, "March", "Mar"},
        {4, "April", "Apr"},
        {5, "May", "May"},
        {6, "June", "Jun"},
        {7, "July", "Jul"},
        {8, "August", "Aug"},
        {9, "September", "Sep"},
        {10, "October", "Oct"},
        {11, "November", "Nov"},
        {12, "December", "Dec"},
        // Anything not exactly 1..11 falls to the last row.
        {2.5f, "December", "Dec"},
        {0.5f, "December", "Dec"},
        {0, "December", "Dec"},
        {std::nextafter(1.0f, 2.0f), "December", "Dec"},
        {std::nextafter(11.0f, 0.0f), "December", "Dec"},
        {13, "December", "Dec"},
        {-1, "December", "Dec"},
        {NAN, "December", "Dec"},
        {INFINITY, "December", "Dec"},
        {-INFINITY, "December", "Dec"},
        {1e30f, "December", "Dec"},
    };
    for (const MonthCase& c : cases) {
        EXPECT_EQ(monthNameText(c.month), c.name) << c.month;
        EXPECT_EQ(monthAbbrevText(c.month), c.abbrev) << c.month;
    }
}

struct WeekdayCase {
    float weekdayNumber;
    const char* name;
    const char* abbrev;
};

TEST(DateTexts, WeekdayNamesAndAbbreviations) {
    // The numbers are one more than the weekday remainders of the day number, where 0 is Wednesday
    // and 6 is Tuesday.
    const WeekdayCase cases[] = {
        {1, "Wednesday", "Wed"},
        {2, "Thursday", "Thu"},
        {3, "Friday", "Fri"},
        {4, "Saturday", "Sat"},
        {5, "Sunday", "Sun"},
        {6, "Monday", "Mon"},
        {7, "Tuesday", "Tue"},
        // A fractional weekday number (from a fractional date) and anything
        // out of range fall to the last row.
        {3.5f, "Tuesday", "Tue"},
        {0, "Tuesday", "Tue"},
        {8, "Tuesday", "Tue"},
        {std::nextafter(6.0f, 7.0f), "Tuesday", "Tue"},
        {NAN, "Tuesday", "Tue"},
    };
    for (const WeekdayCase& c : cases) {
        EXPECT_EQ(weekdayNameText(c.weekdayNumber), c.name) << c.weekdayNumber;
        EXPECT_EQ(Text(weekdayAbbrevLetters(c.weekdayNumber)), c.abbrev) << c.weekdayNumber;
    }
}

}  // namespace
