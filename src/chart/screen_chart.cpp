#include "chart/screen_chart.h"

#include <cstring>

#include "calendar/date_texts.h"
#include "chart/chart_legend.h"
#include "chart/chart_rows.h"
#include "chart/date_part_texts.h"
#include "chart/direct_chart_lines.h"
#include "console/console_operations.h"
#include "console/date_names.h"
#include "console/number_format.h"
#include "console/output_target.h"

namespace {

constexpr int PROMPT_COLUMN = 28;

void writeLegendAndHeader(OutputTarget screen) {
    for (const LegendText& line : LEGEND) {
        tabToColumn(screen, static_cast<std::int16_t>(line.screenColumn));
        writeText(screen, line.text);
        endLine(screen);
    }
    endLine(screen);
    endLine(screen);
    for (const LegendText& item : HEADER) {
        tabToColumn(screen, static_cast<std::int16_t>(item.screenColumn));
        writeText(screen, item.text);
    }
    endLine(screen);
    endLine(screen);
}

void writeBanner(ProgramState& state, OutputTarget screen) {
    tabToColumn(screen, BANNER_SCREEN_COLUMN);
    writeText(screen, BANNER_START);
    writeNumber(screen, birthdayAge(state));
    writeText(screen, BANNER_END);
    endLine(screen);
}

// The items of a day line one by one: the weekday and the day number, each
// by the fit rule, the move to column 19, then moving to each column k from
// 19 to 66 and writing its symbol. Once at column 19, every further move adds
// at most the one space of an empty column, so the plot area goes out as one
// run of 47 characters.
void writeDayLineItems(ProgramState& state, OutputTarget screen, const std::uint8_t* plotArea) {
    printWeekdayAbbrev(state.console, state.chartRow.rowWeekday + 1);
    writeNumber(screen, state.chartRow.rowDay);
    tabToColumn(screen, FIRST_PLOT_COLUMN);
    putScreenCharacters(*screen.console, Text(reinterpret_cast<const char*>(plotArea), PLOT_AREA_WIDTH));
}

void writeDayLine(ProgramState& state, OutputTarget screen, const DatePartTexts& texts) {
    ScreenModel& model = state.console.screen;
    if (model.column != 1) {
        std::uint8_t plotArea[PLOT_AREA_WIDTH];
        plotChartLine(state, plotArea);
        writeDayLineItems(state, screen, plotArea);
    } else {
        // From column 1 the items above write just these cells of the row,
        // since a weekday and any number text (at most 14 characters) end
        // before column 19: so the line is composed straight into the row,
        // each part written in place (a copy of what was just written in
        // pieces would wait for the pieces). The row is open for the date
        // part first, then as far as the plot area's rightmost symbol.
        std::uint8_t* cells = openRowForWriting(model, model.row, FIRST_PLOT_COLUMN - 1, true);
        openRowForWriting(model, model.row, composeDayRow(state, texts, cells), true);
        model.column = LINE_END_COLUMN;
    }
    screenLineEnd(state.console);  // endLine on the screen, without the target's test
}

void waitForEnter(ConsoleServices& console) {
    while (readKey(console) != characterText(ENTER_CODE)) {
    }
}

}  // namespace

void writeScreenChart(ProgramState& state) {
    const OutputTarget screen = screenTarget(state.console);
    clearScreen(state.console);
    writeLegendAndHeader(screen);
    DatePartTexts texts;
    makeDatePartTexts(texts);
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
        if (isBirthdayRow(state)) writeBanner(state, screen);
        writeDayLine(state, screen, texts);
        ++line;
    }
    endLine(screen);
    tabToColumn(screen, PROMPT_COLUMN);
    writeText(screen, "Press RETURN to continue");
    endLine(screen);
    waitForEnter(state.console);
}
