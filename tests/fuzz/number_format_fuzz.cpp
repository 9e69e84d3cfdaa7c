// Fuzzes the number format: no crash, the text has the fixed frame (sign
// position, trailing blank) and reads back as its number to 7 digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float)) return 0;
    float value;
    std::memcpy(&value, data, sizeof value);
    const Text text = formatNumber(value);
    if (text.size() < 3 || text.back() != ' ' || (text[0] != ' ' && text[0] != '-')) std::abort();
    if (!std::isfinite(value)) return 0;
    const double back = std::strtod(text.c_str() + 1, nullptr) * (text[0] == '-' ? -1.0 : 1.0);
    if (std::fabs(back - value) > std::fabs(static_cast<double>(value)) * 5.000001e-7) std::abort();
    if (text.size() > MOST_NUMBER_TEXT) std::abort();  // sign, 7 digits, point, E+xx, blank
    return 0;
}
