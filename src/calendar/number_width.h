// The width of the program's numbers, the one rule for all its arithmetic.
//
// A value that the program stores (a ProgramState field, a table entry, a
// result that an operation hands back) is a single-precision real, rounded
// when it is stored. An intermediate that is not stored is held in double
// precision (the cycle column in long double) and rounded once, where its
// result is stored: the sum in ((daysSinceBirth + birthWeekday) mod 7), and
// startDay + days - 1 for the end of the chart's span, are each one rounding,
// not one per step. Past 2^24 a rounding per step gives other weekdays and
// end days.
#pragma once

// Below this magnitude every whole float is exact, and so are its sums with
// 1: counts stepped a day at a time stay whole numbers there.
constexpr float EXACT_WHOLE_LIMIT = 16777216.0f;  // 2^24

// Rounds an intermediate to single precision where it is stored.
inline float storeReal(double value) { return static_cast<float>(value); }
inline float storeReal(long double value) { return static_cast<float>(value); }
