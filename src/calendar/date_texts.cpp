/*
 * Turns month and weekday numbers held as floats into English names through one shared lookup,
 * selectRow, over fixed tables. No argument is refused: whatever matches no earlier row gets the
 * last one, so callers must check their numbers first if that matters.
 */
#include "calendar/date_texts.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<const char*, 12> MONTH_NAMES = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> MONTH_ABBREVS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Starts with Wednesday because weekday number 1 is Wednesday; the abbreviations below keep the
// same order.
constexpr std::array<const char*, 7> WEEKDAY_NAMES = {"Wednesday", "Thursday", "Friday", "Saturday",
                                                      "Sunday",    "Monday",   "Tuesday"};
constexpr std::array<const char*, 7> WEEKDAY_ABBREVS = {"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"};

// The row whose number equals the argument exactly, among all rows but the
// last; the last row otherwise.
template <std::size_t N>
const char* selectRow(const std::array<const char*, N>& rows, float argument) {
    // Written as a negated range so that NaN, which fails every comparison, also takes the last
    // row.
    if (!(argument >= 1 && argument <= static_cast<float>(N - 1))) return rows[N - 1];  // NaN included
    const auto number = static_cast<std::size_t>(argument);  // within the rows: the conversion is safe
    // A fraction matches no row: 2.5 is cut to 2, differs from it, and gives December rather than
    // February.
    return static_cast<float>(number) == argument ? rows[number - 1] : rows[N - 1];
}

}  // namespace

Text monthNameText(float month) { return selectRow(MONTH_NAMES, month); }
Text monthAbbrevText(float month) { return monthAbbrevLetters(month); }
Text weekdayNameText(float weekdayNumber) { return selectRow(WEEKDAY_NAMES, weekdayNumber); }
const char* weekdayAbbrevLetters(float weekdayNumber) { return selectRow(WEEKDAY_ABBREVS, weekdayNumber); }
const char* monthAbbrevLetters(float month) { return selectRow(MONTH_ABBREVS, month); }
