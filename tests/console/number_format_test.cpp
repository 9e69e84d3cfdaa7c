/*
 * Checks the text that formatNumber gives for a float, with its leading blank or minus sign and
 * its trailing blank, and the bare form from bareNumberText. Two tables fix exact texts, the
 * second for rounding and the ends of the float range. A loop over pseudo-random values then reads
 * each text back and compares it with the number it came from.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "console/number_format.h"

namespace {

struct NumberCase {
    float value;
    const char* text;
};

TEST(FormatNumber, GivesTheTextsOfTheNumberTable) {
    // A number stays in plain notation while seven digits, before or after the point, can show it.
    // So .0123456 with seven decimals is plain, but 0.01234567 would need eight and becomes
    // 1.234567E-02; likewise 9999999 is plain and 10000000 becomes 1E+07.
    const NumberCase cases[] = {
        {0.0f, " 0 "},
        {1.0f, " 1 "},
        {-1.0f, "-1 "},
        {0.5f, " .5 "},
        {-0.5f, "-.5 "},
        {1988.0f, " 1988 "},
        {33.82f, " 33.82 "},
        {123.456f, " 123.456 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {0.0001f, " .0001 "},
        {0.0123456f, " .0123456 "},
        {0.01234567f, " 1.234567E-02 "},
        {0.0000001f, " .0000001 "},
        {0.00000001f, " 1E-08 "},
        {0.00000015f, " 1.5E-07 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {10000000.0f, " 1E+07 "},
        {9999999.0f, " 9999999 "},
        {-9999999.0f, "-9999999 "},
        {-1988.0f, "-1988 "},
        {1000000.0f, " 1000000 "},
        {4999999.5f, " 5000000 "},  // not whole: rounded to 7 digits
        {3E+38f, " 3E+38 "},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, RoundsHalfAwayAndCarriesIntoTheNextPower) {
    const NumberCase cases[] = {
        {-0.0f, " 0 "},             // negative zero is not negative
        {0.00999999978f, " .01 "},  // 9.999999776e-3: digits 9999999|7 carry into .01
        {9.9999998E+10f, " 1E+11 "},
        {99999.995f, " 99999.99 "},   // 99999.9921875: the 8th digit is 2
        {0.2f, " .2 "},               // 0.2000000029802322: the 8th digit decides nothing
        {1.0E+7f + 1.0f, " 1E+07 "},  // 10000001: eight digits, the 8th is dropped
        {-12345678.0f, "-1.234568E+07 "},
        {418.0f, " 418 "},
        {27.39f, " 27.39 "},
        {FLT_MAX, " 3.402823E+38 "},
        {FLT_TRUE_MIN, " 1.401298E-45 "},
        {100.0f, " 100 "},
        {0.1f, " .1 "},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, EveryTextReadsBackToSevenDigits) {
    std::srand(7);
    for (int i = 0; i < 20000; ++i) {
        const float mantissa = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
        // Powers run from -40 to 37. With a mantissa of at most 1 the value stays below FLT_MAX,
        // while the low end reaches into the subnormal floats.
        const int power = std::rand() % 78 - 40;
        const float value = mantissa * std::pow(10.0f, static_cast<float>(power)) * (i % 2 ? -1.0f : 1.0f);
        const Text text = formatNumber(value);
        ASSERT_EQ(text.back(), ' ');
        // Character 0 is the blank or the sign, so parsing starts after it and the sign is applied
        // by hand.
        const double back = std::strtod(text.c_str() + 1, nullptr) * (text[0] == '-' ? -1 : 1);
        // Rounding to seven digits is off by at most half a unit of the seventh, relatively worst
        // for a leading 1: 0.0000005 on 1.000000, or 5e-7. The rest is slack for the arithmetic.
        EXPECT_NEAR(back, value, std::fabs(value) * 5.1e-7) << text;
    }
}

TEST(BareNumberText, DropsOnlyTheSignBlankAndTheTrailingBlank) {
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3"}, {1989.0f, "1989"}, {5.5f, "5.5"}, {-1.5f, "-1.5"}, {0.25f, ".25"}, {1e30f, "1E+30"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(bareNumberText(value), expected) << value;
}

}  // namespace
