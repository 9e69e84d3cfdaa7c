// The index rule of the month tables: a month is rounded to the nearest whole
// number, a half going to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
#pragma once

constexpr int FIRST_MONTH_INDEX = 0;
constexpr int LAST_MONTH_INDEX = 12;

// The table index of a month; ProgramError 9 (subscript out of range) when it
// lies outside 0..12, a month that is not a number included.
int monthIndex(float month);
