#include "support/key_storm.h"

#include <array>

namespace {

constexpr int CTRL_C = 3;

// Backspace, Tab, Esc as characters; Home, Left, Right, End, Ins, Del,
// Ctrl+Left, Ctrl+Right, Ctrl+End, Up, Down, PgUp, PgDn as scan codes.
constexpr std::array<int, 3> EDITING_CHARACTERS{8, 9, 27};
constexpr std::array<int, 13> EDITING_SCANS{71, 75, 77, 79, 82, 83, 115, 116, 117, 72, 80, 73, 81};
// F1..F10, F11, F12, Shift/Ctrl/Alt F-keys, Alt+letters.
constexpr std::array<int, 2> FUNCTION_SCAN_RANGES[] = {{59, 68}, {133, 140}, {84, 113}, {16, 25}, {30, 38}, {44, 50}};

int pick(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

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
