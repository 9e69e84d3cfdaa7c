#include "support/key_storm.h"

#include <array>

#include "console/scan_codes.h"

namespace {

constexpr int CTRL_C = 3;

// Backspace, Tab, Esc as characters; Home, Left, Right, End, Ins, Del,
// Ctrl+Left, Ctrl+Right, Ctrl+End, Up, Down, PgUp, PgDn as scan codes.
constexpr std::array<int, 3> EDITING_CHARACTERS{8, 9, 27};
constexpr std::array<int, 13> EDITING_SCANS{SCAN_HOME, SCAN_LEFT,      SCAN_RIGHT,      SCAN_END,      SCAN_INS,
                                            SCAN_DEL,  SCAN_CTRL_LEFT, SCAN_CTRL_RIGHT, SCAN_CTRL_END, SCAN_UP,
                                            SCAN_DOWN, SCAN_PAGE_UP,   SCAN_PAGE_DOWN};
// F1..F10; F11, F12 and their Shift/Ctrl/Alt forms; Shift/Ctrl/Alt F1..F10;
// Alt with the letters of the three rows (Q..P, A..L, Z..M).
constexpr std::array<int, 2> FUNCTION_SCAN_RANGES[] = {
    {SCAN_F1, SCAN_F10},      {SCAN_F11, SCAN_ALT_F12}, {SCAN_SHIFT_F1, SCAN_ALT_F1 + 9},
    {SCAN_ALT_Q, SCAN_ALT_P}, {SCAN_ALT_A, SCAN_ALT_L}, {SCAN_ALT_Z, SCAN_ALT_M}};

int pick(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

Text extended(int scanCode) {
    Text key(1, '\0');
    key += static_cast<char>(scanCode);
    return key;
}

Text candidate(std::mt19937& random) {
    const int kind = pick(random, 0, 99);
    if (kind < 35) return Text(1, static_cast<char>(pick(random, 32, 126)));  // printable
    if (kind < 50) return Text(1, static_cast<char>(pick(random, 1, 255)));   // any code
    if (kind < 60) return Text(1, static_cast<char>(EDITING_CHARACTERS[static_cast<std::size_t>(pick(random, 0, 2))]));
    if (kind < 75) return extended(EDITING_SCANS[static_cast<std::size_t>(pick(random, 0, 12))]);
    if (kind < 87) {
        const auto& range = FUNCTION_SCAN_RANGES[pick(random, 0, 5)];
        return extended(pick(random, range[0], range[1]));
    }
    return extended(pick(random, 0, 255));  // any scan code, unknown ones included
}

}  // namespace

Text randomKey(std::mt19937& random, const std::string& excluded) {
    for (;;) {
        Text key = candidate(random);
        if (key.size() == 1) {
            const unsigned char code = static_cast<unsigned char>(key[0]);
            if (code == CTRL_C || excluded.find(static_cast<char>(code)) != std::string::npos) continue;
        }
        return key;
    }
}
