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
#include <cstdint>

// Below this magnitude every whole float is exact, and so are its sums with
// 1: counts stepped a day at a time stay whole numbers there.
constexpr float EXACT_WHOLE_LIMIT = 16777216.0f;  // 2^24

// The whole number that value is, when it is one from low to high (NaN is
// none): the test before a real is taken as an integer.
inline bool wholeWithin(float value, double low, double high, std::int32_t& whole) {
    if (!(value >= low && value <= high)) return false;
    whole = static_cast<std::int32_t>(value);  // within the range: the conversion is safe
    return static_cast<float>(whole) == value;
}

// Rounds an intermediate to single precision where it is stored.
inline float storeReal(double value) { return static_cast<float>(value); }
inline float storeReal(long double value) { return static_cast<float>(value); }
