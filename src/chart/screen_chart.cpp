#include "chart/screen_chart.h"

#include <cstring>

#include "chart/day_walk.h"
#include "chart/direct_chart_lines.h"
#include "chart/line_composer.h"
#include "chart/line_layouts.h"
#include "console/console_operations.h"

namespace {

// A composed row on the cursor's row, which is blank and starts at column 1,
// then the line end; column is where the row's writing leaves the cursor.
// A day line's row holds the cycle letters from lettersFrom on (0: none).
void putComposedRow(ConsoleServices& console, const char* row, int length, int column, int lettersFrom = 0) {
    ScreenModel& model = console.screen;
    if (length > 0) {
        std::memcpy(openRowForWriting(model, model.row, length, true), row, static_cast<std::size_t>(length));
    }
    if (lettersFrom > 0) markCycleLetters(model, model.row, lettersFrom);
    model.column = column;
    screenLineEnd(console);  // endLine on the screen, without the target's test
}

// The length of a composed row without its line end.
int rowLength(const char* start, const char* end) {
    return static_cast<int>(end - start) - SCREEN_LAYOUT.lineEndLength;
}

// Lines 0 to count - 1 of the legend and header or of the closing lines.
void writeLayoutLines(ConsoleServices& console, LayoutLineComposer compose, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        char line[LINE_COMPOSE_ROOM];
        const int length = rowLength(line, compose(SCREEN_LAYOUT, index, line));
        putComposedRow(console, line, length, length + 1);
    }
}

// The current row's day line, with the banner above it on a birthday: each
// row composed from column 1, then written as its cells.
void writeDayLine(ProgramState& state, LineTexts& texts) {
    char composed[LINE_COMPOSE_ROOM];
    const ComposedLine line = composeDayLine(SCREEN_LAYOUT, texts, state, currentDayLine(state), {}, composed, nullptr);
    if (line.dayStart != composed) {
        const int length = rowLength(composed, line.dayStart);
        putComposedRow(state.console, composed, length, length + 1);
    }
    putComposedRow(state.console, line.dayStart, rowLength(line.dayStart, line.end), LINE_END_COLUMN,
                   FIRST_PLOT_COLUMN);
}

void waitForEnter(ConsoleServices& console) {
    while (readKey(console) != characterText(ENTER_CODE)) {
    }
}

}  // namespace

void writeScreenChart(ProgramState& state) {
    clearScreen(state.console);
    writeLayoutLines(state.console, composeHeaderLine, headerLineCount(SCREEN_LAYOUT));
    LineTexts texts;
    makeLineTexts(texts);
    startChartRows(state);
    const std::uint64_t lines = chartLineCount(state.daysToDisplay);
    for (std::uint64_t line = 0; line < lines;) {
        serviceConsoleEvents(state.console);  // Ctrl+C stops a long chart
        // Where the rows go out as they scroll off, most of a long chart's
        // lines are composed straight into the output, many at a time.
        if (const std::uint64_t written = writeDirectChartLines(state, texts, lines - line)) {
            line += written;
            continue;
        }
        nextChartRow(state);
        writeDayLine(state, texts);
        ++line;
    }
    writeLayoutLines(state.console, composeClosingLine, SCREEN_LAYOUT.closingLineCount);
    waitForEnter(state.console);
}
