// The renderer of the screen model on a terminal.
#include "platform/terminal/terminal_renderer.h"

#include <bit>
#include <cstring>

#include "platform/terminal/cp437_table.h"
#include "platform/terminal/terminfo_access.h"

namespace {

std::string formatted(const std::string& pattern, int first, int second) {
    return terminfoFormat(pattern, first, second);
}

// Empties the tables of formatted moves when their strings have changed
// (a test, or a new description): done as an update or a clear begins, not
// at every move or scroll.
void checkMoveTables(TerminalRenderer& renderer) {
    if (renderer.movesPattern != renderer.strings.cursorAddress) {
        renderer.moves.clear();
        renderer.movesPattern = renderer.strings.cursorAddress;
    }
    if (renderer.forwardPattern != renderer.strings.cursorForward ||
        renderer.forwardOnePattern != renderer.strings.cursorForwardOne) {
        renderer.forwardMoves.clear();
        renderer.forwardPattern = renderer.strings.cursorForward;
        renderer.forwardOnePattern = renderer.strings.cursorForwardOne;
    }
}

const std::string& cursorMove(TerminalRenderer& renderer, int row, int column) {
    if (renderer.moves.empty()) {
        renderer.moves.assign(static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLUMNS), std::string());
    }
    std::string& move = renderer.moves[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + column - 1)];
    if (move.empty()) move = formatted(renderer.strings.cursorAddress, row - 1, column - 1);
    return move;
}

// The shortest move right by count cells without an address: cuf, or cuf1
// count times where that is shorter; empty for a terminal with neither.
const std::string& forwardMove(TerminalRenderer& renderer, int count) {
    if (renderer.forwardMoves.empty()) {
        renderer.forwardMoves.assign(static_cast<std::size_t>(SCREEN_COLUMNS), std::string());
        const std::string& one = renderer.strings.cursorForwardOne;
        for (int n = 1; n < SCREEN_COLUMNS; ++n) {
            std::string& move = renderer.forwardMoves[static_cast<std::size_t>(n)];
            move = formatted(renderer.strings.cursorForward, n, 0);
            if (!one.empty() && (move.empty() || one.size() * static_cast<std::size_t>(n) < move.size())) {
                move.clear();
                for (int i = 0; i < n; ++i) move += one;
            }
        }
    }
    return renderer.forwardMoves[static_cast<std::size_t>(count)];
}

void moveTerminalCursor(TerminalRenderer& renderer, int row, int column) {
    appendOutput(renderer.buffer, cursorMove(renderer, row, column));
    renderer.cursorRow = row;
    renderer.cursorColumn = column;
}

bool sameInAscii(std::uint8_t code) { return code >= 32 && code < 127; }

// A glyph is its UTF-8 form, or its form in the locale's character set
// (an ASCII stand-in where the set lacks it).
std::size_t glyphSize(const TerminalRenderer& renderer, std::uint8_t code) {
    if (sameInAscii(code)) return 1;
    if (renderer.utf8) return cp437Utf8Glyph(code).length;
    std::string glyph;
    appendCp437Glyph(glyph, code, false);
    return glyph.size();
}

// Bytes written in place: a chart line is a dozen short pieces, each a few
// bytes, so a plain loop rather than a call.
void addBytes(TerminalRenderer& renderer, const char* data, std::size_t size) {
    char* to = outputRoom(renderer.buffer, size);
    renderer.buffer.size += size;
    while (size > 0) {
        *to++ = *data++;
        --size;
    }
}

// Adds the cell's glyph in its letter colour: the colour, the glyph, the
// reset, so that nothing after it (a move, a blank) carries the colour.
void addColouredCell(TerminalRenderer& renderer, std::uint8_t code, std::uint8_t colour) {
    const std::string& on = renderer.strings.letterColours[colour - 1];
    const std::string& off = renderer.strings.attributesOff;
    addBytes(renderer, on.data(), on.size());
    const char c = static_cast<char>(code);
    addBytes(renderer, &c, 1);
    addBytes(renderer, off.data(), off.size());
}

// Adds columns first..last of the row as they are; from column lettersFrom
// on (0: nowhere) the cycle letters in their colours.
void addCells(TerminalRenderer& renderer, const ScreenRow& cells, bool ascii, int first, int last,
              int lettersFrom = 0) {
    if (last < first) return;
    if (lettersFrom > 0 && last >= lettersFrom) {
        const int plainEnd = lettersFrom - 1 < last ? lettersFrom - 1 : last;
        addCells(renderer, cells, ascii, first, plainEnd);
        for (int column = first > lettersFrom ? first : lettersFrom; column <= last; ++column) {
            const std::uint8_t code = cells[static_cast<std::size_t>(column - 1)];
            if (const std::uint8_t colour = renderer.letterColourOfCode[code]) {
                addColouredCell(renderer, code, colour);
            } else {
                addCells(renderer, cells, ascii, column, column);
            }
        }
        return;
    }
    if (ascii) {
        addBytes(renderer, reinterpret_cast<const char*>(cells.data()) + first - 1,
                 static_cast<std::size_t>(last - first + 1));
        return;
    }
    for (int column = first; column <= last; ++column) {
        const std::uint8_t code = cells[static_cast<std::size_t>(column - 1)];
        if (sameInAscii(code)) {
            const char c = static_cast<char>(code);
            addBytes(renderer, &c, 1);
        } else if (renderer.utf8) {
            const Utf8Glyph& glyph = cp437Utf8Glyph(code);
            addBytes(renderer, glyph.bytes, glyph.length);
        } else {
            std::string glyph;
            appendCp437Glyph(glyph, code, false);
            addBytes(renderer, glyph.data(), glyph.size());
        }
    }
}

// Gets the cursor to the cell of row (whose cells are these, all ASCII where
// ascii is true, coloured letters from lettersFrom on) by the shortest of:
// writing the unchanged cells in between again, moving it right (by a count,
// or cell by cell), or addressing it; a tie writes the cells.
void reachCell(TerminalRenderer& renderer, const ScreenRow& cells, bool ascii, int row, int column, int lettersFrom) {
    if (renderer.cursorRow == row && renderer.cursorColumn == column) return;
    const std::string& address = cursorMove(renderer, row, column);
    if (renderer.cursorRow != row || renderer.cursorColumn <= 0 || renderer.cursorColumn > column) {
        addBytes(renderer, address.data(), address.size());
        renderer.cursorRow = row;
        renderer.cursorColumn = column;
        return;
    }
    const int from = renderer.cursorColumn;
    const std::string& forward = forwardMove(renderer, column - from);
    const std::string& move = !forward.empty() && forward.size() < address.size() ? forward : address;
    renderer.cursorColumn = column;
    if (ascii && lettersFrom == 0) {
        // One copy of the cells or of the move, whichever is chosen: the
        // choice changes from gap to gap and is better made without a jump.
        const auto gap = static_cast<std::size_t>(column - from);
        const bool writeCells = gap <= move.size();
        const char* bytes = writeCells ? reinterpret_cast<const char*>(cells.data()) + from - 1 : move.data();
        addBytes(renderer, bytes, writeCells ? gap : move.size());
        return;
    }
    std::size_t gapBytes = 0;
    for (int c = from; c < column && gapBytes <= move.size(); ++c) {
        gapBytes += glyphSize(renderer, cells[static_cast<std::size_t>(c - 1)]);
    }
    if (gapBytes <= move.size()) {
        addCells(renderer, cells, ascii, from, column - 1, lettersFrom);
    } else {
        addBytes(renderer, move.data(), move.size());
    }
}

int shownSlot(const TerminalRenderer& renderer, int row) {
    if (row > SCROLL_REGION_ROWS) return row - 1;
    const int slot = renderer.shownTop + row - 1;
    return slot >= SCROLL_REGION_ROWS ? slot - SCROLL_REGION_ROWS : slot;
}

// Forgets which model rows the copy matches, so that every row is looked at.
void forgetShownStamps(TerminalRenderer& renderer) { renderer.shownStamps.fill(UNKNOWN_STAMP); }

// Which of eight cells differ (bit i: cell i), from the two rows' eight
// bytes read as words.
std::uint32_t differingCells(const std::uint8_t* shown, const std::uint8_t* model) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, shown, 8);
    std::memcpy(&b, model, 8);
    std::uint64_t x = a ^ b;
    if (x == 0) return 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Each byte folded onto its lowest bit, the eight bits then gathered
        // into the top byte by one multiplication.
        x |= x >> 4;
        x |= x >> 2;
        x |= x >> 1;
        x &= 0x0101010101010101u;
        return static_cast<std::uint32_t>((x * 0x0102040810204080u) >> 56);
    }
    std::uint32_t cells = 0;
    for (int i = 0; i < 8; ++i) cells |= static_cast<std::uint32_t>(shown[i] != model[i]) << i;
    return cells;
}

// Sends the cells of the row (all ASCII where ascii is true, its cycle
// letters coloured from lettersFrom on) that differ from the copy in slot
// copySlot, run by run, eight cells at a time (a chart line differs from the
// blank row it replaces in a few cells only); the copy is then the row.
void sendChangedRow(TerminalRenderer& renderer, const ScreenRow& modelRow, bool ascii, int lettersFrom, int row,
                    std::size_t copySlot) {
    ScreenRow& shownRow = renderer.shown[copySlot];
    for (int index = 0; index < SCREEN_COLUMNS; index += 8) {
        std::uint32_t cells = differingCells(shownRow.data() + index, modelRow.data() + index);
        while (cells != 0) {
            const int offset = std::countr_zero(cells);
            const int length = std::countr_one(cells >> offset);
            cells &= ~(((std::uint32_t{1} << length) - 1) << offset);
            // A run that goes on in the next eight cells starts there at the
            // cursor, and needs no move.
            const int column = index + offset + 1;
            int last = column + length - 1;
            if (row == SCREEN_ROWS && last == SCREEN_COLUMNS && !renderer.strings.lastColumnSafe) {
                --last;  // writing the bottom right cell would scroll the whole terminal
            }
            if (last < column) continue;
            reachCell(renderer, modelRow, ascii, row, column, lettersFrom);
            addCells(renderer, modelRow, ascii, column, last, lettersFrom);
            // After column 80 the cursor is in a state that terminals differ on.
            if (last == SCREEN_COLUMNS) {
                renderer.cursorRow = 0;
                renderer.cursorColumn = 0;
            } else {
                renderer.cursorColumn = last + 1;
            }
        }
    }
    shownRow = modelRow;
}

// Only the rows written since they were last sent are compared: a first
// pass over the stamps of the two rings notes the rows whose stamps differ,
// the second sends those.
void sendChangedCells(TerminalRenderer& renderer, const ScreenModel& screen) {
    std::uint32_t rows = 0;  // bit row - 1
    if (screen.top == renderer.shownTop) {
        // The rings in step, as they are while a chart scrolls: the stamps
        // slot by slot, without a branch, then turned from slots into rows.
        std::uint32_t slots = 0;
        for (int slot = 0; slot < SCREEN_ROWS; ++slot) {
            const auto at = static_cast<std::size_t>(slot);
            slots |= static_cast<std::uint32_t>(renderer.shownStamps[at] != screen.facts[at].stamp) << slot;
        }
        constexpr std::uint32_t REGION = (std::uint32_t{1} << SCROLL_REGION_ROWS) - 1;
        const std::uint32_t region = slots & REGION;
        const int top = screen.top;
        rows = (slots & ~REGION) |
               (top == 0 ? region : ((region >> top) | (region << (SCROLL_REGION_ROWS - top))) & REGION);
    } else {
        std::size_t modelSlot = static_cast<std::size_t>(screen.top);
        std::size_t copySlot = static_cast<std::size_t>(renderer.shownTop);
        for (int index = 0; index < SCROLL_REGION_ROWS; ++index) {
            if (renderer.shownStamps[copySlot] != screen.facts[modelSlot].stamp) rows |= std::uint32_t{1} << index;
            modelSlot = modelSlot + 1 == SCROLL_REGION_ROWS ? 0 : modelSlot + 1;
            copySlot = copySlot + 1 == SCROLL_REGION_ROWS ? 0 : copySlot + 1;
        }
        if (renderer.shownStamps[SCREEN_ROWS - 1] != screen.facts[SCREEN_ROWS - 1].stamp) {
            rows |= std::uint32_t{1} << (SCREEN_ROWS - 1);
        }
    }
    for (; rows != 0; rows &= rows - 1) {
        const int row = std::countr_zero(rows) + 1;
        const auto model = static_cast<std::size_t>(rowSlot(screen, row));
        const auto copy = static_cast<std::size_t>(shownSlot(renderer, row));
        const RowFacts& facts = screen.facts[model];
        renderer.shownStamps[copy] = facts.stamp;
        const int lettersFrom = renderer.strings.letterColours.empty() ? 0 : facts.cycleLettersFrom;
        sendChangedRow(renderer, screen.slots[model], facts.ascii, lettersFrom, row, copy);
    }
}

// Clears the terminal and sets the scrolling region after the clear: some
// terminals' clear (a full reset, as TERM=mach's) also resets the region.
// Where the cursor is after csr is not defined, so it counts as unknown.
void clearTerminalScreen(TerminalRenderer& renderer) {
    checkMoveTables(renderer);
    appendOutput(renderer.buffer, renderer.strings.clearScreen);
    appendOutput(renderer.buffer, formatted(renderer.strings.scrollRegion, 0, SCROLL_REGION_ROWS - 1));
    for (ScreenRow& row : renderer.shown) row.fill(BLANK);
    forgetShownStamps(renderer);
    renderer.shownTop = 0;
    renderer.shownKnown = true;
    renderer.pendingScrolls = 0;
    bool regionSet = !renderer.strings.scrollRegion.empty();
    renderer.cursorRow = regionSet ? 0 : 1;
    renderer.cursorColumn = regionSet ? 0 : 1;
}

// Scrolls rows 1..24 of the terminal and of the copy up by count rows, with
// line feeds on the bottom row of the scrolling region. Without a region the
// terminal cannot move rows 1..24 alone: the copy stays as the terminal shows
// it, and the next update redraws the rows that the model's scroll changed.
void scrollTerminal(TerminalRenderer& renderer, int count) {
    if (renderer.strings.scrollRegion.empty() || count <= 0) return;
    if (count > SCROLL_REGION_ROWS) count = SCROLL_REGION_ROWS;  // every row is new by then
    if (renderer.cursorRow != SCROLL_REGION_ROWS) moveTerminalCursor(renderer, SCROLL_REGION_ROWS, 1);
    for (int i = 0; i < count; ++i) {
        appendOutput(renderer.buffer, renderer.strings.scrollForward);
        // The row that came in is blank and matches no model row yet.
        const int lost = renderer.shownTop;
        renderer.shown[static_cast<std::size_t>(lost)].fill(BLANK);
        renderer.shownStamps[static_cast<std::size_t>(lost)] = UNKNOWN_STAMP;
        renderer.shownTop = lost + 1 == SCROLL_REGION_ROWS ? 0 : lost + 1;
    }
    // The output is sent without the terminal's own line-end processing: the
    // carriage return is the renderer's.
    appendOutput(renderer.buffer, "\r");
    renderer.cursorRow = SCROLL_REGION_ROWS;
    renderer.cursorColumn = 1;
}

bool sinkReady(const TerminalRenderer& renderer) {
    return renderer.outputReady == nullptr || renderer.outputReady(renderer.buffer.context);
}

// The terminal has caught up (or must now): the waiting buffer first, then
// the scrolls that were only counted.
void catchUp(TerminalRenderer& renderer) {
    renderer.behind = false;
    renderer.scrollsSinceLook = 0;
    scrollTerminal(renderer, renderer.pendingScrolls);
    renderer.pendingScrolls = 0;
}

}  // namespace

TerminalStrings ecmaTerminalStrings() {
    return TerminalStrings{
        .cursorAddress = "\x1b[%i%p1%d;%p2%dH",
        .scrollRegion = "\x1b[%i%p1%d;%p2%dr",
        .clearScreen = "\x1b[H\x1b[2J",
        .scrollForward = "\n",
        .cursorForward = "\x1b[%p1%dC",
        .cursorForwardOne = "\x1b[C",
        .bell = "\a",
        .keypadOn = "\x1b[?1h\x1b=",
        .keypadOff = "\x1b[?1l\x1b>",
        .lastColumnSafe = true,
        .letterColours = {},
        .attributesOff = "",
    };
}

void renderUpdate(TerminalRenderer& renderer, const ScreenModel& screen) {
    checkMoveTables(renderer);
    if (!renderer.shownKnown) clearTerminalScreen(renderer);
    // What the program waits with is shown in full, however far behind.
    catchUp(renderer);
    sendChangedCells(renderer, screen);
    int column = screen.column > SCREEN_COLUMNS ? SCREEN_COLUMNS : screen.column;
    if (renderer.cursorRow != screen.row || renderer.cursorColumn != column) {
        moveTerminalCursor(renderer, screen.row, column);
    }
}

bool renderScroll(TerminalRenderer& renderer, const ScreenModel& screen) {
    if (!renderer.shownKnown) clearTerminalScreen(renderer);
    if (renderer.behind) {
        // Counted only, until a look finds the terminal ready again.
        if (++renderer.scrollsSinceLook < SCROLLS_PER_READY_LOOK || !sinkReady(renderer)) {
            if (renderer.scrollsSinceLook >= SCROLLS_PER_READY_LOOK) renderer.scrollsSinceLook = 0;
            ++renderer.pendingScrolls;
            return false;
        }
        flushRenderer(renderer);
        catchUp(renderer);
    }
    sendChangedCells(renderer, screen);
    scrollTerminal(renderer, 1);
    if (renderer.buffer.size <= renderer.bufferBound) return false;
    if (!sinkReady(renderer)) {
        // The terminal has not taken what went before: rather than wait for
        // it, the chart goes on and the next frame it shows is a later one.
        renderer.behind = true;
        renderer.scrollsSinceLook = 0;
        return false;
    }
    flushRenderer(renderer);
    return true;
}

void renderClear(TerminalRenderer& renderer) { clearTerminalScreen(renderer); }

void forgetShownScreen(TerminalRenderer& renderer) {
    renderer.shownKnown = false;
    renderer.cursorRow = 0;
    renderer.cursorColumn = 0;
    renderer.behind = false;
    renderer.pendingScrolls = 0;
    renderer.scrollsSinceLook = 0;
}

void renderBell(TerminalRenderer& renderer) { appendOutput(renderer.buffer, renderer.strings.bell); }

void flushRenderer(TerminalRenderer& renderer) { flushOutput(renderer.buffer); }

int lastUsedRow(const TerminalRenderer& renderer) {
    if (!renderer.shownKnown) return SCREEN_ROWS;
    for (int row = SCREEN_ROWS; row >= 1; --row) {
        for (std::uint8_t code : shownRow(renderer, row)) {
            if (code != BLANK) return row;
        }
    }
    return 0;
}

const ScreenRow& shownRow(const TerminalRenderer& renderer, int row) {
    return renderer.shown[static_cast<std::size_t>(shownSlot(renderer, row))];
}

std::string terminalEndingBytes(const TerminalStrings& strings, int terminalRows, int cursorRow) {
    std::string bytes = strings.letterColours.empty() ? std::string() : strings.attributesOff;
    bytes += formatted(strings.scrollRegion, 0, terminalRows - 1);
    if (cursorRow < 1) {
        bytes += formatted(strings.cursorAddress, 0, 0);
    } else {
        bytes += formatted(strings.cursorAddress, cursorRow - 1, 0);
        bytes += "\r\n";
    }
    bytes += strings.keypadOff;
    return bytes;
}
