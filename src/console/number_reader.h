// The number syntax of typed input: sign, digits with one point, E or D
// exponent, &H hexadecimal, &O or & octal, the suffixes ! # % &.
#pragma once
#include <cstddef>

#include "console/character_text.h"

struct NumberReading {
    double value = 0;        // always finite; zero is +0
    std::size_t end = 0;     // the first character that is not part of the number
    bool fitsSingle = true;  // false when the value rounds beyond single precision
    float single = 0;        // the value rounded to single precision, when it fits
};

// Reads the number that starts at text[start]. Spaces, tabs, line feeds and
// carriage returns inside it are ignored; a number without digits reads 0.
// Raises ProgramError 6 beyond the double-precision range, 13 for a % or &
// suffix on a value that is no whole number of 16 or 32 bits.
NumberReading readNumber(const Text& text, std::size_t start);
