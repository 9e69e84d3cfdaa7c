#include "chart/direct_chart_lines.h"

#include <algorithm>
#include <cstring>

#include "chart/day_walk.h"
#include "chart/line_composer.h"
#include "chart/line_layouts.h"

namespace {

// A banner row and a day row, each at most a row of cells and its line feed;
// the room asked for has the composer's room more, for the blanks it writes
// past the last line's end.
constexpr std::size_t LINE_ROOM = 2 * (SCREEN_COLUMNS + 1);
// The rows above the bottom, written first.
constexpr std::size_t ROWS_ROOM = ROWS_ABOVE_BOTTOM * (SCREEN_COLUMNS + 1);
// Lines at a time: the signals are looked at between calls.
constexpr std::uint64_t MOST_LINES = 300;

bool betweenLines(const ScreenModel& screen) {
    if (screen.row != SCROLL_REGION_ROWS || screen.column != 1) return false;
    if (rowFacts(screen, SCROLL_REGION_ROWS).length != 0) return false;
    for (int row = 1; row <= ROWS_ABOVE_BOTTOM; ++row) {
        if (!rowFacts(screen, row).ascii) return false;
    }
    return true;
}

// The starts of the rows written so far, the last ones kept: rows k and
// k + 1 (counted from 0) start at start[k % RING] and start[(k + 1) % RING].
constexpr std::uint64_t RING = 32;
static_assert(RING > ROWS_ABOVE_BOTTOM && (RING & (RING - 1)) == 0);
struct RowStarts {
    const char* start[RING];
    std::uint64_t count = 0;
};

void noteRow(RowStarts& rows, const char* start) { rows.start[rows.count++ & (RING - 1)] = start; }

// A line's rows, composed at at: the banner's, on a birthday, and the day's.
template <typename Number>
char* putLine(ProgramState& state, LineTexts& texts, const DayLine<Number>& line, RowStarts& rows, char* at) {
    if (line.birthday) noteRow(rows, at);
    const ComposedLine composed = composeDayLine(SCREEN_LAYOUT, texts, state, line, {}, at, nullptr);
    noteRow(rows, composed.dayStart);
    return composed.end;
}

// Rows 1..23 of the screen as lines, the cells up to the last non-blank.
char* putRowsAboveBottom(const ScreenModel& screen, char* at, RowStarts& rows) {
    for (int row = 1; row <= ROWS_ABOVE_BOTTOM; ++row) {
        noteRow(rows, at);
        const ScreenRow& cells = rowCells(screen, row);
        const int length = trimmedLength(cells, rowFacts(screen, row).length);
        std::memcpy(at, cells.data(), static_cast<std::size_t>(length));
        at += length;
        *at++ = '\n';
    }
    return at;
}

// The last 23 rows written (there are always as many: the screen's own come
// first) go back on the screen, and the rows before them to the output.
void putBackRows(ConsoleServices& console, const RowStarts& rows, const char* end) {
    const char* starts[ROWS_ABOVE_BOTTOM + 1];
    for (std::uint64_t k = 0; k < ROWS_ABOVE_BOTTOM; ++k) {
        starts[k] = rows.start[(rows.count - ROWS_ABOVE_BOTTOM + k) & (RING - 1)];
    }
    starts[ROWS_ABOVE_BOTTOM] = end;
    showScrolledRows(console.screen, starts);
    console.display.endDirectRows(console.display.context, starts[0]);
}

}  // namespace

std::uint64_t writeDirectChartLines(ProgramState& state, LineTexts& texts, std::uint64_t lines) {
    ConsoleServices& console = state.console;
    if (console.display.beginDirectRows == nullptr || lines < ROWS_ABOVE_BOTTOM || !betweenLines(console.screen)) {
        return 0;
    }
    const std::uint64_t count = std::min(lines, MOST_LINES);
    char* at =
        console.display.beginDirectRows(console.display.context, ROWS_ROOM + count * LINE_ROOM + LINE_COMPOSE_ROOM);
    if (at == nullptr) return 0;
    // Each of the lines' rows, then its line end, would scroll the screen by
    // one: the rows on it go out first.
    RowStarts rows;
    at = putRowsAboveBottom(console.screen, at, rows);
    // Nothing here raises: only a month out of the month table's range
    // does, and that shows on a chart's first line, when the month is first
    // looked up (from there on it only grows up to 12, or starts again at 1).
    walkDays(state, count, [&](const auto& line, std::uint64_t) { at = putLine(state, texts, line, rows, at); });
    putBackRows(console, rows, at);
    return count;
}
