/*
 * Plays a byte stream into a grid of code page 437 cells and compares that grid with the screen
 * model. feedByte acts on control codes, prints ASCII at once and gathers escape sequences and
 * UTF-8 characters in pending, which survives between calls, so a sequence may be split over two
 * feeds. Whole sequences go to controlSequence, which moves the cursor, sets the region or clears;
 * characters go to putCode, which wraps by way of lineFeed.
 */
#include "support/terminal_emulator.h"

#include <cstdlib>
#include <vector>

#include "platform/terminal/cp437_table.h"

namespace {

// Rows count from 1 and cells from 0, so cells[r] is the row below row r. In a region of one row
// the loop does nothing and the row is just blanked.
void scrollRegion(TerminalEmulator& t) {
    for (int r = t.regionTop; r < t.regionBottom; ++r) t.cells[r - 1] = t.cells[r];
    t.cells[t.regionBottom - 1].fill(BLANK);
}

// Scrolls only from the region's bottom row. Below the region the cursor moves down and then stays
// on the last row. The column is kept, but a pending wrap (81) falls back to 80.
void lineFeed(TerminalEmulator& t) {
    if (t.row == t.regionBottom) {
        scrollRegion(t);
    } else if (t.row < SCREEN_ROWS) {
        ++t.row;
    }
    if (t.column > SCREEN_COLUMNS) t.column = SCREEN_COLUMNS;
}

// The wrap waits for the next character: filling column 80 leaves the column at 81, so a full last
// row does not scroll by itself.
void putCode(TerminalEmulator& t, std::uint8_t code) {
    if (t.column > SCREEN_COLUMNS) {
        t.column = 1;
        lineFeed(t);
    }
    t.cells[t.row - 1][t.column - 1] = code;
    ++t.column;
}

// The added ';' closes the last number. "5;10" gives 5 and 10, ";7" gives 0 and 7, and an empty
// text gives a single 0.
std::vector<int> parameters(const std::string& text) {
    std::vector<int> values;
    std::string digits;
    for (char c : text + ";") {
        if (c == ';') {
            values.push_back(digits.empty() ? 0 : std::atoi(digits.c_str()));
            digits.clear();
        } else {
            digits += c;
        }
    }
    return values;
}

int clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void controlSequence(TerminalEmulator& t, const std::string& sequence) {
    // sequence: ESC [ parameters final
    const char final = sequence.back();
    const std::string body = sequence.substr(2, sequence.size() - 3);
    if (!body.empty() && body[0] == '?') return;  // modes: keypad and the like
    const std::vector<int> p = parameters(body);
    // A missing parameter and a 0 both take the fallback, so ESC [ H goes to row 1, column 1.
    const auto at = [&p](std::size_t i, int fallback) { return i < p.size() && p[i] > 0 ? p[i] : fallback; };
    switch (final) {
        case 'H':
        case 'f':
            t.row = clamp(at(0, 1), 1, SCREEN_ROWS);
            t.column = clamp(at(1, 1), 1, SCREEN_COLUMNS);
            break;
        case 'r':
            t.regionTop = clamp(at(0, 1), 1, SCREEN_ROWS);
            // Clamped from the new top, which must be set first, so the bottom never lies above
            // it.
            t.regionBottom = clamp(at(1, SCREEN_ROWS), t.regionTop, SCREEN_ROWS);
            t.row = 1;
            t.column = 1;
            break;
        case 'J':
            if (at(0, 0) == 2) {
                for (ScreenRow& r : t.cells) r.fill(BLANK);
            } else {
                t.unknown += sequence.substr(1) + " ";
            }
            break;
        // Stops at column 80 and never leaves a wrap pending: 39 columns on from 41 is 80, and so
        // is any move from 81.
        case 'C': t.column = clamp(t.column + at(0, 1), 1, SCREEN_COLUMNS); break;
        default: t.unknown += sequence.substr(1) + " ";
    }
}

// The length of a UTF-8 character from its first byte.
std::size_t utf8Length(unsigned char first) { return first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1; }

// Takes a whole character of 2 to 4 bytes and joins the low bits of the first with six from each
// later one: e2 96 88 gives 0x2000 + 0x580 + 0x08 = 0x2588.
char32_t utf8CodePoint(const std::string& bytes) {
    const auto b = [&bytes](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
    switch (bytes.size()) {
        case 2: return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
        case 3: return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
        default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
    }
}

void feedByte(TerminalEmulator& t, char byte) {
    const auto code = static_cast<unsigned char>(byte);
    // Checked before the control codes, because a byte that continues a sequence must not be
    // printed or acted on by itself.
    if (!t.pending.empty()) {
        t.pending += byte;
        if (t.pending[0] == '\x1b') {
            if (t.pending.size() == 2 && byte != '[') {
                t.pending.clear();  // a two-byte sequence: keypad and the like
            } else if (t.pending.size() > 2 && code >= 0x40 && code <= 0x7e) {
                // '[' itself lies between 0x40 and 0x7e, so only a third or later byte can end the
                // sequence.
                controlSequence(t, t.pending);
                t.pending.clear();
            }
        } else if (t.pending.size() == utf8Length(static_cast<unsigned char>(t.pending[0]))) {
            const int cp437 = cp437CodeOf(utf8CodePoint(t.pending));
            // A character without a code in page 437 shows as '?'.
            putCode(t, static_cast<std::uint8_t>(cp437 < 0 ? '?' : cp437));
            t.pending.clear();
        }
        return;
    }
    switch (code) {
        case '\x1b': t.pending = byte; return;
        case '\r': t.column = 1; return;
        case '\n': lineFeed(t); return;
        case '\a': return;
        default: break;
    }
    if (code >= 0x80) {
        t.pending = byte;
    } else if (code >= 32 && code < 127) {
        putCode(t, code);
    } else {
        t.unknown.append("^").append(std::to_string(code)).append(" ");
    }
}

}  // namespace

void feedTerminal(TerminalEmulator& terminal, const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) feedByte(terminal, data[i]);
}

// An empty result means that all cells match; the cursor and the unknown list are not compared.
std::string terminalDifferences(const TerminalEmulator& terminal, const ScreenModel& screen) {
    std::string differences;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const ScreenRow& shown = terminal.cells[row - 1];
        const ScreenRow& model = rowCells(screen, row);
        if (shown == model) continue;
        differences += "row " + std::to_string(row) + ": " + std::string(shown.begin(), shown.end()) + " | " +
                       std::string(model.begin(), model.end()) + "\n";
    }
    return differences;
}
