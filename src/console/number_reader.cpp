// Reading a number: the characters are gathered into a normalised copy
// ("0.digits" with a decimal exponent, or plain hex digits), whose magnitude
// is known before std::from_chars converts it with correct rounding. No
// arithmetic is done on the typed digits themselves, so no length of digits
// or exponent can overflow anything.
#include "console/number_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "state/program_error.h"

namespace {

// Beyond these decimal exponents of 0.ddd the result is certainly out of
// range (overflow) or certainly zero (underflow), for double and for float.
constexpr long long DOUBLE_EXPONENT_LIMIT = 400;
constexpr long long SINGLE_EXPONENT_LIMIT = 60;
// Far above any exponent that matters, far below where long long overflows.
constexpr long long EXPONENT_SATURATION = 1000000000000LL;
// Hex digits beyond which a whole number is certainly beyond double range.
constexpr std::size_t HEX_DIGIT_LIMIT = 300;

bool isInnerBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool isHexDigit(char c) { return isDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

struct Cursor {
    const Text& text;
    std::size_t pos;

    void skipBlanks() {
        while (pos < text.size() && isInnerBlank(text[pos])) ++pos;
    }
    // The next character after any inner blanks, or 0 at the end.
    char peek() {
        skipBlanks();
        return pos < text.size() ? text[pos] : '\0';
    }
};

// Converts a normalised text with from_chars. Overflow is reported as
// false; an underflow gives zero.
template <typename Real>
bool convert(const std::string& digits, std::chars_format format, bool positiveMagnitude, Real& out) {
    Real value = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, format);
    if (result.ec == std::errc::result_out_of_range) {
        if (positiveMagnitude) return false;
        value = 0;
    } else if (result.ec != std::errc() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

struct Magnitude {
    std::string digits;  // normalised text for from_chars; empty for zero
    std::chars_format format = std::chars_format::general;
    long long exponent = 0;  // decimal exponent of 0.digits, or bit count of hex
};

Magnitude readDecimal(Cursor& cursor) {
    std::string all;  // integer and fraction digits together
    std::size_t pointPosition = std::string::npos;
    for (;;) {
        char c = cursor.peek();
        if (isDecimalDigit(c)) {
            all += c;
        } else if (c == '.' && pointPosition == std::string::npos) {
            pointPosition = all.size();
        } else {
            break;
        }
        ++cursor.pos;
    }
    if (pointPosition == std::string::npos) pointPosition = all.size();

    long long exponent = 0;
    char letter = cursor.peek();
    if (!all.empty() && (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd')) {
        ++cursor.pos;
        bool negative = false;
        char sign = cursor.peek();
        if (sign == '+' || sign == '-') {
            negative = sign == '-';
            ++cursor.pos;
        }
        while (isDecimalDigit(cursor.peek())) {
            if (exponent < EXPONENT_SATURATION) exponent = exponent * 10 + (cursor.text[cursor.pos] - '0');
            ++cursor.pos;
        }
        if (negative) exponent = -exponent;
    }

    Magnitude magnitude;
    std::size_t firstSignificant = all.find_first_not_of('0');
    if (firstSignificant == std::string::npos) return magnitude;  // no digits, or all zeros
    std::size_t lastSignificant = all.find_last_not_of('0');
    magnitude.digits = all.substr(firstSignificant, lastSignificant - firstSignificant + 1);
    magnitude.exponent = static_cast<long long>(pointPosition) - static_cast<long long>(firstSignificant) + exponent;
    return magnitude;
}

Magnitude readWhole(Cursor& cursor, int base) {
    std::string hex;
    if (base == 16) {
        while (isHexDigit(cursor.peek())) hex += cursor.text[cursor.pos++];
    } else {
        // Octal digits become a bit string, regrouped into hex digits.
        std::string bits;
        while (isOctalDigit(cursor.peek())) {
            int digit = cursor.text[cursor.pos++] - '0';
            for (int shift = 2; shift >= 0; --shift) bits += ((digit >> shift) & 1) ? '1' : '0';
        }
        bits.insert(0, (4 - bits.size() % 4) % 4, '0');
        for (std::size_t i = 0; i < bits.size(); i += 4) {
            int nibble = 0;
            for (std::size_t j = 0; j < 4; ++j) nibble = nibble * 2 + (bits[i + j] - '0');
            hex += "0123456789abcdef"[nibble];
        }
    }
    Magnitude magnitude;
    std::size_t first = hex.find_first_not_of('0');
    if (first == std::string::npos) return magnitude;
    magnitude.digits = hex.substr(first);
    magnitude.format = std::chars_format::hex;
    magnitude.exponent = static_cast<long long>(magnitude.digits.size()) * 4;
    return magnitude;
}

void checkSuffix(Cursor& cursor, double value) {
    char suffix = cursor.peek();
    if (suffix == '!' || suffix == '#') {
        ++cursor.pos;
    } else if (suffix == '%' || suffix == '&') {
        ++cursor.pos;
        double low = suffix == '%' ? INT16_MIN : static_cast<double>(INT32_MIN);
        double high = suffix == '%' ? INT16_MAX : static_cast<double>(INT32_MAX);
        if (value != std::trunc(value) || value < low || value > high) raiseProgramError(TYPE_MISMATCH);
    }
}

}  // namespace

NumberReading readNumber(const Text& text, std::size_t start) {
    Cursor cursor{text, start};
    bool negative = false;
    char sign = cursor.peek();
    if (sign == '+' || sign == '-') {
        negative = sign == '-';
        ++cursor.pos;
    }

    Magnitude magnitude;
    if (cursor.peek() == '&') {
        ++cursor.pos;
        char kind = cursor.peek();
        int base = 8;
        if (kind == 'H' || kind == 'h') {
            base = 16;
            ++cursor.pos;
        } else if (kind == 'O' || kind == 'o') {
            ++cursor.pos;
        }
        magnitude = readWhole(cursor, base);
    } else {
        magnitude = readDecimal(cursor);
    }

    NumberReading reading;
    if (!magnitude.digits.empty()) {
        bool isHex = magnitude.format == std::chars_format::hex;
        if (isHex ? magnitude.digits.size() > HEX_DIGIT_LIMIT : magnitude.exponent > DOUBLE_EXPONENT_LIMIT) {
            raiseProgramError(OVERFLOW_ERROR);
        }
        std::string normalised = magnitude.digits;
        if (!isHex) {
            if (magnitude.exponent < -DOUBLE_EXPONENT_LIMIT) {
                normalised.clear();  // certainly zero in both precisions
            } else {
                normalised = "0." + normalised + "e" + std::to_string(magnitude.exponent);
            }
        }
        if (!normalised.empty()) {
            bool positive = isHex || magnitude.exponent > 0;
            if (!convert(normalised, magnitude.format, positive, reading.value)) raiseProgramError(OVERFLOW_ERROR);
            bool singleInReach = isHex || magnitude.exponent <= SINGLE_EXPONENT_LIMIT;
            reading.fitsSingle = singleInReach && convert(normalised, magnitude.format, positive, reading.single);
            if (!reading.fitsSingle) reading.single = 0;
        }
    }
    if (negative) {
        reading.value = -reading.value;
        reading.single = -reading.single;
    }
    // No negative zero comes out of typed input.
    if (reading.value == 0) reading.value = 0;
    if (reading.single == 0) reading.single = 0;

    checkSuffix(cursor, reading.value);
    reading.end = cursor.pos;
    return reading;
}
