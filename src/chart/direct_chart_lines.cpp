#include "chart/direct_chart_lines.h"

#include <algorithm>
#include <cstring>

#include "chart/chart_legend.h"
#include "chart/chart_rows.h"

namespace {

// A banner row and a day row, each at most a row of cells and its line feed.
constexpr std::size_t LINE_ROOM = 2 * (SCREEN_COLUMNS + 1);
// The rows above the bottom, written first.
constexpr std::size_t ROWS_ROOM = ROWS_ABOVE_BOTTOM * (SCREEN_COLUMNS + 1);
// Lines at a time: the signals are looked at between calls.
constexpr std::uint64_t MOST_LINES = 300;

constexpr std::size_t BANNER_SPACES = BANNER_SCREEN_COLUMN - 1;  // the move from column 1
constexpr std::size_t WEEKDAY_LETTERS = 3;

bool betweenLines(const ScreenModel& screen) {
    if (screen.row != SCROLL_REGION_ROWS || screen.column != 1) return false;
    if (rowFacts(screen, SCROLL_REGION_ROWS).length != 0) return false;
    for (int row = 1; row <= ROWS_ABOVE_BOTTOM; ++row) {
        if (!rowFacts(screen, row).ascii) return false;
    }
    return true;
}

// The banner as the screen chart writes it from column 1.
char* putBannerRow(float age, char* at) {
    at = putBannerText(at, BANNER_SPACES, age);
    *at++ = '\n';
    return at;
}

// The row of a day from column 1: the weekday and the day number, blanks up
// to column 19, the plot area up to its rightmost symbol; returns its length.
template <typename Number>
int composeDayCells(CycleSelection selection, const DayLine<Number>& line, const DatePartTexts& texts,
                    std::uint8_t* cells) {
    static_assert(WEEKDAY_LETTERS + NUMBER_TEXT_ROOM < SCREEN_COLUMNS);
    std::memset(cells, ' ', FIRST_PLOT_COLUMN - 1);
    std::memcpy(cells, rowWeekdayLetters(texts, line.weekday), WEEKDAY_LETTERS);
    putRowDayText(texts, line.day, reinterpret_cast<char*>(cells) + WEEKDAY_LETTERS);
    return plotDayLine(selection, line, cells + FIRST_PLOT_COLUMN - 1);
}

// The same with its line feed.
template <typename Number>
char* putDayRow(CycleSelection selection, const DayLine<Number>& line, const DatePartTexts& texts, char* at) {
    const int length = composeDayCells(selection, line, texts, reinterpret_cast<std::uint8_t*>(at));
    at[length] = '\n';
    return at + length + 1;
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

int composeDayRow(ProgramState& state, const DatePartTexts& texts, std::uint8_t* cells) {
    return composeDayCells(state.selection, currentDayLine(state), texts, cells);
}

std::uint64_t writeDirectChartLines(ProgramState& state, const DatePartTexts& texts, std::uint64_t lines) {
    ConsoleServices& console = state.console;
    if (console.display.beginDirectRows == nullptr || lines < ROWS_ABOVE_BOTTOM || !betweenLines(console.screen)) {
        return 0;
    }
    const std::uint64_t count = std::min(lines, MOST_LINES);
    char* at = console.display.beginDirectRows(console.display.context, ROWS_ROOM + count * LINE_ROOM);
    if (at == nullptr) return 0;
    // Each of the lines' rows, then its line end, would scroll the screen by
    // one: the rows on it go out first.
    RowStarts rows;
    at = putRowsAboveBottom(console.screen, at, rows);
    // Nothing here raises: only a month out of the month table's range
    // does, and that shows on a chart's first line, when the month is first
    // looked up (from there on it only grows up to 12, or starts again at 1).
    walkDays(state, count, [&](const auto& line, std::uint64_t) {
        if (line.birthday) {
            noteRow(rows, at);
            at = putBannerRow(birthdayAgeIn(state, static_cast<float>(line.year)), at);
        }
        noteRow(rows, at);
        at = putDayRow(state.selection, line, texts, at);
    });
    putBackRows(console, rows, at);
    return count;
}
