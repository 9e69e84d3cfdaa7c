#include "chart/screen_chart.h"

#include "chart/chart_rows.h"
#include "console/console_services.h"
#include "console/date_names.h"
#include "console/output_target.h"

namespace {

struct PlacedText {
    int column;
    const char* text;
};

constexpr PlacedText LEGEND[] = {
    {37, "SYMBOLS"},
    {37, "-------"},
    {27, "X... CENTER LINE"},
    {27, "P... PHYSICAL (23-DAYS)"},
    {27, "S... SENSITIVITY (28-DAYS)"},
    {27, "I... INTELLECTUAL (33-DAYS)"},
};
constexpr PlacedText HEADER[] = {{1, "DATE"}, {24, "(-)"}, {39, "(X)"}, {56, "(+)"}};
constexpr int BANNER_COLUMN = 28;
constexpr int PROMPT_COLUMN = 28;

void writeLegendAndHeader(OutputTarget screen) {
    for (const PlacedText& line : LEGEND) {
        tabToColumn(screen, static_cast<std::int16_t>(line.column));
        writeText(screen, line.text);
        endLine(screen);
    }
    endLine(screen);
    endLine(screen);
    for (const PlacedText& item : HEADER) {
        tabToColumn(screen, static_cast<std::int16_t>(item.column));
        writeText(screen, item.text);
    }
    endLine(screen);
    endLine(screen);
}

void writeBanner(ProgramState& state, OutputTarget screen) {
    tabToColumn(screen, BANNER_COLUMN);
    writeText(screen, "--- HAPPY ");
    writeNumber(screen, birthdayAge(state));
    writeText(screen, " BIRTHDAY ---");
    endLine(screen);
}

void writeDayLine(ProgramState& state, OutputTarget screen, Text& plotArea) {
    printWeekdayAbbrev(state.console, state.rowWeekday + 1);
    writeNumber(screen, state.rowDay);
    computeCycleColumns(state);
    // Moving to each column k from 19 to 66 and writing its symbol: once at
    // column 19, every further move adds at most the one space of an empty
    // column, so the plot area goes out as one run of 47 characters.
    tabToColumn(screen, FIRST_PLOT_COLUMN);
    fillPlotArea(state, plotArea);
    putScreenCharacters(*screen.console, plotArea);
    endLine(screen);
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
    startChartRows(state);
    const std::uint64_t lines = chartLineCount(state.daysToDisplay);
    Text plotArea;
    for (std::uint64_t line = 0; line < lines; ++line) {
        serviceConsoleEvents(state.console);  // Ctrl+C stops a long chart
        nextChartRow(state);
        if (isBirthdayRow(state)) writeBanner(state, screen);
        writeDayLine(state, screen, plotArea);
    }
    endLine(screen);
    tabToColumn(screen, PROMPT_COLUMN);
    writeText(screen, "Press RETURN to continue");
    endLine(screen);
    waitForEnter(state.console);
}
