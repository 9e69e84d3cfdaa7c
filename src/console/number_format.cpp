#include "console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int KEPT_DIGITS = 7;
constexpr int DECIDING_DIGITS = 16;  // the rounding is decided on these

struct Digits {
    std::string digits;  // 1..7 digits, no trailing zero
    int exponent = 0;    // power of ten of the last kept digit
};

// The magnitude rounded to 7 significant digits, half away from zero, the
// decision taken on its first 16 significant digits.
Digits roundedDigits(double magnitude) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", DECIDING_DIGITS - 1, magnitude);
    // buffer: d.ddddddddddddddde[+-]xx
    std::string mantissa;
    for (const char* c = buffer; *c && *c != 'e'; ++c) {
        if (*c != '.') mantissa += *c;
    }
    int leadingPower = std::atoi(std::strchr(buffer, 'e') + 1);

    std::string kept = mantissa.substr(0, KEPT_DIGITS);
    if (mantissa[KEPT_DIGITS] >= '5') {
        int i = KEPT_DIGITS - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            // Every kept digit carried over: 99..9 became 100..0.
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++leadingPower;
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    const int n = static_cast<int>(kept.size());
    return Digits{kept, leadingPower - n + 1};
}

std::string twoDigitPower(int power) {
    std::string digits = std::to_string(power);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

namespace {

// The text of a value that is not a whole number below 10^7 (or not finite).
Text generalNumberText(float value) {
    Text text = value < 0 ? "-" : " ";
    if (std::isnan(value)) return text + "NaN ";
    if (std::isinf(value)) return text + "Inf ";

    const Digits rounded = roundedDigits(std::fabs(static_cast<double>(value)));
    const std::string& digits = rounded.digits;
    const int n = static_cast<int>(digits.size());
    const int e = rounded.exponent;

    if (e > KEPT_DIGITS || e < -KEPT_DIGITS || e + n > KEPT_DIGITS) {
        const int power = e + n - 1;
        text += digits[0];
        if (n > 1) text.append(".").append(digits, 1);
        text += power >= 0 ? "E+" : "E-";
        text += twoDigitPower(std::abs(power));
    } else {
        const int q = e + n;  // digits in front of the point
        if (q <= 0) {
            text.append(".").append(static_cast<std::size_t>(-q), '0').append(digits);
        } else if (q < n) {
            text.append(digits, 0, static_cast<std::size_t>(q)).append(".").append(digits, static_cast<std::size_t>(q));
        } else {
            text += digits + std::string(static_cast<std::size_t>(q - n), '0');
        }
    }
    return text + " ";
}

// Every other text of formatNumberInto, out of the way of the small numbers.
[[gnu::noinline]] int formatOtherNumberInto(float value, char* out) {
    const float magnitude = std::fabs(value);
    if (magnitude < 1.0e7f && magnitude == std::floor(magnitude)) {
        char digits[8];
        int first = sizeof digits;
        auto whole = static_cast<long>(magnitude);
        do {
            digits[--first] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        const int count = static_cast<int>(sizeof digits) - first;
        out[0] = value < 0 ? '-' : ' ';
        std::memcpy(out + 1, digits + first, static_cast<std::size_t>(count));
        out[count + 1] = ' ';
        return count + 2;
    }
    const Text text = generalNumberText(value);
    std::memcpy(out, text.data(), text.size());
    return static_cast<int>(text.size());
}

}  // namespace

int formatNumberInto(float value, char* out) {
    // A whole number below 10^7 (the day and year of every chart line, zero
    // included) is its decimal digits: the general rounding would give the
    // same text. The days of the month first: one or two digits.
    const float magnitude = std::fabs(value);
    if (magnitude < 100.0f) {
        const int whole = static_cast<int>(magnitude);
        if (static_cast<float>(whole) == magnitude) {
            out[0] = value < 0 ? '-' : ' ';
            if (whole < 10) {
                out[1] = static_cast<char>('0' + whole);
                out[2] = ' ';
                return 3;
            }
            out[1] = static_cast<char>('0' + whole / 10);
            out[2] = static_cast<char>('0' + whole % 10);
            out[3] = ' ';
            return 4;
        }
    }
    return formatOtherNumberInto(value, out);
}

Text formatNumber(float value) {
    char text[NUMBER_TEXT_ROOM];
    return Text(text, static_cast<std::size_t>(formatNumberInto(value, text)));
}

Text bareNumberText(float value) {
    Text text = formatNumber(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
