// The renderer of the screen model on a terminal.
#include "platform/terminal_renderer.h"

#include "platform/cp437_table.h"
#include "platform/terminfo_access.h"

namespace {

std::string formatted(const std::string& pattern, int first, int second) {
    return terminfoFormat(pattern, first, second);
}

const std::string& cursorMove(TerminalRenderer& renderer, int row, int column) {
    if (renderer.moves.empty() || renderer.movesPattern != renderer.strings.cursorAddress) {
        renderer.moves.assign(static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLUMNS), std::string());
        renderer.movesPattern = renderer.strings.cursorAddress;
    }
    std::string& move = renderer.moves[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + column - 1)];
    if (move.empty()) move = formatted(renderer.strings.cursorAddress, row - 1, column - 1);
    return move;
}

void moveTerminalCursor(TerminalRenderer& renderer, int row, int column) {
    renderer.buffer += cursorMove(renderer, row, column);
    renderer.cursorRow = row;
    renderer.cursorColumn = column;
}

std::size_t glyphSize(const TerminalRenderer& renderer, std::uint8_t code) {
    if (code >= 32 && code < 127) return 1;  // the same character in ASCII
    std::string glyph;
    appendCp437Glyph(glyph, code, renderer.utf8);
    return glyph.size();
}

const std::string& forwardMove(TerminalRenderer& renderer, int count) {
    if (renderer.forwardMoves.empty() || renderer.forwardPattern != renderer.strings.cursorForward) {
        renderer.forwardMoves.assign(static_cast<std::size_t>(SCREEN_COLUMNS), std::string());
        renderer.forwardPattern = renderer.strings.cursorForward;
    }
    std::string& move = renderer.forwardMoves[static_cast<std::size_t>(count)];
    if (move.empty()) move = formatted(renderer.strings.cursorForward, count, 0);
    return move;
}

// Gets the cursor to the cell by the shortest of: writing the unchanged cells
// in between again, moving it right (by a count, or cell by cell), or
// addressing it.
void reachCell(TerminalRenderer& renderer, const ScreenModel& screen, int row, int column) {
    if (renderer.cursorRow == row && renderer.cursorColumn == column) return;
    if (renderer.cursorRow == row && renderer.cursorColumn > 0 && renderer.cursorColumn < column) {
        const int count = column - renderer.cursorColumn;
        const std::string& address = cursorMove(renderer, row, column);
        const std::string* move = &address;
        if (!renderer.strings.cursorForward.empty() && forwardMove(renderer, count).size() < move->size()) {
            move = &forwardMove(renderer, count);
        }
        const std::size_t stepsBytes = renderer.strings.cursorForwardOne.size() * static_cast<std::size_t>(count);
        const bool bySteps = !renderer.strings.cursorForwardOne.empty() && stepsBytes < move->size();
        const std::size_t moveBytes = bySteps ? stepsBytes : move->size();
        std::size_t gapBytes = 0;
        for (int c = renderer.cursorColumn; c < column && gapBytes <= moveBytes; ++c) {
            gapBytes += glyphSize(renderer, rowCells(screen, row)[c - 1]);
        }
        if (gapBytes <= moveBytes) {
            for (int c = renderer.cursorColumn; c < column; ++c) {
                appendCp437Glyph(renderer.buffer, rowCells(screen, row)[c - 1], renderer.utf8);
            }
        } else if (bySteps) {
            for (int i = 0; i < count; ++i) renderer.buffer += renderer.strings.cursorForwardOne;
        } else {
            renderer.buffer += *move;
        }
        renderer.cursorColumn = column;
        return;
    }
    moveTerminalCursor(renderer, row, column);
}

int shownSlot(const TerminalRenderer& renderer, int row) {
    if (row > SCROLL_REGION_ROWS) return row - 1;
    const int slot = renderer.shownTop + row - 1;
    return slot >= SCROLL_REGION_ROWS ? slot - SCROLL_REGION_ROWS : slot;
}

// Forgets which model rows the copy matches, so that every row is looked at.
void forgetShownStamps(TerminalRenderer& renderer) { renderer.shownStamps.fill(UNKNOWN_STAMP); }

void sendChangedCells(TerminalRenderer& renderer, const ScreenModel& screen) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const auto slot = static_cast<std::size_t>(shownSlot(renderer, row));
        const std::uint64_t stamp = rowFacts(screen, row).stamp;
        // Only the rows written since they were last sent are compared.
        if (renderer.shownStamps[slot] == stamp) continue;
        renderer.shownStamps[slot] = stamp;
        ScreenRow& shownRow = renderer.shown[slot];
        const ScreenRow& modelRow = rowCells(screen, row);
        if (shownRow == modelRow) continue;
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            std::uint8_t code = modelRow[column - 1];
            if (shownRow[column - 1] == code) continue;
            shownRow[column - 1] = code;
            if (row == SCREEN_ROWS && column == SCREEN_COLUMNS && !renderer.strings.lastColumnSafe) {
                continue;  // writing it would scroll the whole terminal
            }
            reachCell(renderer, screen, row, column);
            if (code >= 32 && code < 127) {
                renderer.buffer += static_cast<char>(code);  // the same character in ASCII
            } else {
                appendCp437Glyph(renderer.buffer, code, renderer.utf8);
            }
            // After column 80 the cursor is in a state that terminals differ on.
            if (column == SCREEN_COLUMNS) {
                renderer.cursorRow = 0;
                renderer.cursorColumn = 0;
            } else {
                ++renderer.cursorColumn;
            }
        }
    }
}

// Clears the terminal and sets the scrolling region after the clear: some
// terminals' clear (a full reset, as TERM=mach's) also resets the region.
// Where the cursor is after csr is not defined, so it counts as unknown.
void clearTerminalScreen(TerminalRenderer& renderer) {
    renderer.buffer += renderer.strings.clearScreen;
    renderer.buffer += formatted(renderer.strings.scrollRegion, 0, SCROLL_REGION_ROWS - 1);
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
        renderer.buffer += renderer.strings.scrollForward;
        // The row that came in is blank and matches no model row yet.
        const int lost = renderer.shownTop;
        renderer.shown[static_cast<std::size_t>(lost)].fill(BLANK);
        renderer.shownStamps[static_cast<std::size_t>(lost)] = UNKNOWN_STAMP;
        renderer.shownTop = lost + 1 == SCROLL_REGION_ROWS ? 0 : lost + 1;
    }
    // The output is sent without the terminal's own line-end processing: the
    // carriage return is the renderer's.
    renderer.buffer += '\r';
    renderer.cursorRow = SCROLL_REGION_ROWS;
    renderer.cursorColumn = 1;
}

bool sinkReady(const TerminalRenderer& renderer) {
    return renderer.sink.ready == nullptr || renderer.sink.ready(renderer.sink.context);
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
    };
}

void renderUpdate(TerminalRenderer& renderer, const ScreenModel& screen) {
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
    if (renderer.buffer.size() <= renderer.bufferBound) return false;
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

void renderBell(TerminalRenderer& renderer) { renderer.buffer += renderer.strings.bell; }

void flushRenderer(TerminalRenderer& renderer) {
    if (renderer.buffer.empty()) return;
    if (renderer.sink.write != nullptr) {
        renderer.sink.write(renderer.sink.context, renderer.buffer.data(), renderer.buffer.size());
    }
    renderer.buffer.clear();
}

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
    std::string bytes = formatted(strings.scrollRegion, 0, terminalRows - 1);
    if (cursorRow < 1) {
        bytes += formatted(strings.cursorAddress, 0, 0);
    } else {
        bytes += formatted(strings.cursorAddress, cursorRow - 1, 0);
        bytes += "\r\n";
    }
    bytes += strings.keypadOff;
    return bytes;
}
