// The number syntax of typed input, through numberValue and readNumber.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "console/list_input.h"
#include "console/number_reader.h"
#include "state/program_error.h"

namespace {

struct ValueCase {
    Text text;
    double expected;
};

TEST(NumberValue, ReadsTheNumberAtTheStartOfTheText) {
    // Reading stops at the first character that cannot continue the number, and a text with no
    // number at its start gives 0. Blanks, tabs and line breaks inside a number are skipped, so
    // "19 88" is 1988. The exponent must be combined with the position of the digits before any
    // range check: 500 zeros after the point put the 1 at 1E-501, and E510 brings it back to 1E9.
    const ValueCase cases[] = {
        {"2", 2},
        {"", 0},
        {"A", 0},
        {Text(1, '\0'), 0},
        {"12abc", 12},
        {"  -3.25", -3.25},
        {"+7", 7},
        {"19 88", 1988},
        {"1\t2\n3\r4", 1234},
        {"1.5E3", 1500},
        {"1.5d-2", 0.015},
        {"2e", 2},
        {"2E+", 2},
        {"- 4 . 5 e 1", -45},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1.2.3", 1.2},
        {"E5", 0},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&HFFFF", 65535},
        {"&O17", 15},
        {"&o17", 15},
        {"&17", 15},
        {"&18", 1},
        {"-&H10", -16},
        {"&H", 0},
        {"&", 0},
        {"&HG", 0},
        {"5!", 5},
        {"5#", 5},
        {"32767%", 32767},
        {"-32768%", -32768},
        {"2147483647&", 2147483647.0},
        {"0.1", 0.1},
        {"1E-400", 0},
        {"1.7976931348623157E308", DBL_MAX},
        {"000000000000000000000000000000000000000012", 12},
        {"0." + std::string(500, '0') + "1E510", 1e9},
        {"&H" + std::string(200, '0') + "1", 1},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(numberValue(c.text), c.expected) << "text: " << c.text;
    }
}

TEST(NumberValue, NeverGivesNegativeZero) {
    for (const Text text : {"-0", "-0.000", "-1E-400", "-&H0"}) {
        double value = numberValue(text);
        EXPECT_EQ(value, 0) << text;
        // -0.0 compares equal to 0, so the check above cannot tell them apart; only the sign bit
        // does.
        EXPECT_FALSE(std::signbit(value)) << text;
    }
}

struct ErrorCase {
    Text text;
    ErrorNumber expected;
};

TEST(NumberValue, RaisesOverflowAndTypeMismatch) {
    // Overflow means too large for a double: 257 hexadecimal F digits come to nearly 2^1028, past
    // the limit near 2^1024. A % or & suffix also demands a whole number in its range, -32768 to
    // 32767 for %. 1E39% fits a double and fails only at the suffix, hence TYPE_MISMATCH.
    const ErrorCase cases[] = {
        {"1E400", OVERFLOW_ERROR},
        {"-1D309", OVERFLOW_ERROR},
        {"1E999999999999999999999999", OVERFLOW_ERROR},
        {"1.8E308", OVERFLOW_ERROR},
        {std::string(400, '9'), OVERFLOW_ERROR},
        {"&H" + std::string(257, 'F'), OVERFLOW_ERROR},
        {"&H" + std::string(5000, 'F'), OVERFLOW_ERROR},
        {"&O" + std::string(400, '7'), OVERFLOW_ERROR},
        {"1.5%", TYPE_MISMATCH},
        {"32768%", TYPE_MISMATCH},
        {"-32769%", TYPE_MISMATCH},
        {"2147483648&", TYPE_MISMATCH},
        {"0.5&", TYPE_MISMATCH},
        {"&H10000%", TYPE_MISMATCH},
        {"1E39%", TYPE_MISMATCH},
    };
    for (const ErrorCase& c : cases) {
        try {
            numberValue(c.text);
            // Reached only when nothing was thrown. The text is cut to 40 characters because some
            // cases are thousands long.
            ADD_FAILURE() << "no error for " << c.text.substr(0, 40);
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.number, c.expected) << c.text.substr(0, 40);
        }
    }
}

TEST(NumberValue, TinyExponentsGiveZeroWithoutOverflow) {
    // These exponents are too long for a 32-bit integer, so they must not wrap round while being
    // read. A zero mantissa gives 0 however large the exponent is.
    EXPECT_EQ(numberValue("1E-999999999999999999999"), 0);
    EXPECT_EQ(numberValue("0E999999999999"), 0);
}

TEST(ReadNumber, EndsAfterTheNumberAndItsSuffix) {
    struct EndCase {
        Text text;
        std::size_t start;
        std::size_t end;
    };
    // The end is an index into the whole text, not a length: "12,5" read from 3 ends at 4. An end
    // equal to the start, as for ",", means that no number was read. Blanks after the digits are
    // consumed too, so "1 2 ," ends at 4, on the comma.
    const EndCase cases[] = {
        {"5x", 0, 1},   {"12,5", 0, 2}, {"12,5", 3, 4},   {",", 0, 0},
        {"1.5.", 0, 3}, {"5%,", 0, 2},  {"&H1F!x", 0, 5}, {"1 2 ,", 0, 4},
    };
    for (const EndCase& c : cases) {
        EXPECT_EQ(readNumber(c.text, c.start).end, c.end) << c.text;
    }
}

TEST(ReadNumber, RoundsToSinglePrecisionOrSaysItDoesNotFit) {
    NumberReading tenth = readNumber("0.1", 0);
    EXPECT_EQ(tenth.single, 0.1f);
    EXPECT_TRUE(tenth.fitsSingle);

    NumberReading largest = readNumber("3.4028234E38", 0);
    EXPECT_TRUE(largest.fitsSingle);
    EXPECT_EQ(largest.single, FLT_MAX);

    // Each of these is too large for a float yet finite as a double; 33 F digits are about 2^132,
    // while floats end just below 2^128. Not fitting is reported by the flag, not raised as an
    // error.
    for (const Text& text : std::vector<Text>{"1e39", "-1e39", "3.5E38", "1E300", "&H" + std::string(33, 'F')}) {
        NumberReading reading = readNumber(text, 0);
        EXPECT_FALSE(reading.fitsSingle) << text;
        EXPECT_TRUE(std::isfinite(reading.value)) << text;
    }
    // Too small for a float is not a misfit: the value becomes 0 and still counts as fitting.
    EXPECT_EQ(readNumber("1E-50", 0).single, 0.0f);
    EXPECT_TRUE(readNumber("1E-50", 0).fitsSingle);
}

}  // namespace
