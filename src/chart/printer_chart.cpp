#include "chart/printer_chart.h"

#include "chart/chart_rows.h"
#include "console/date_names.h"
#include "console/number_format.h"
#include "console/output_target.h"
#include "errors/error_handler.h"

namespace {

struct SpacedText {
    std::int16_t spaces;
    const char* text;
};

constexpr SpacedText LEGEND[] = {
    {36, "SYMBOLS"},
    {36, "-------"},
    {28, "X... CENTER LINE"},
    {28, "P... PHYSICAL (23-DAYS)"},
    {28, "S... SENSITIVITY (28-DAYS)"},
    {28, "I... INTELLECTUAL (33-DAYS)"},
};
constexpr SpacedText HEADER[] = {{7, "DATE"}, {9, "(-)"}, {18, "(X)"}, {18, "(+)"}};
constexpr std::int16_t BANNER_SPACES = 28;
constexpr std::int16_t DATE_SEPARATOR_SPACES = 2;
constexpr int FORM_FEED_CODE = 12;

void writeEmptyLine(ProgramState& state, OutputTarget printer) {
    runOutputStep(state, [&] { endLine(printer); });
}

// Layout lines 1 to 11, each line one step.
void writeLegendAndHeader(ProgramState& state, OutputTarget printer) {
    for (const SpacedText& line : LEGEND) {
        runOutputStep(state, [&] {
            writeSpaces(printer, line.spaces);
            writeText(printer, line.text);
            endLine(printer);
        });
    }
    writeEmptyLine(state, printer);
    writeEmptyLine(state, printer);
    runOutputStep(state, [&] {
        for (const SpacedText& item : HEADER) {
            writeSpaces(printer, item.spaces);
            writeText(printer, item.text);
        }
        endLine(printer);
    });
    writeEmptyLine(state, printer);
    writeEmptyLine(state, printer);
}

void writeBanner(ProgramState& state, OutputTarget printer) {
    runOutputStep(state, [&] {
        writeSpaces(printer, BANNER_SPACES);
        writeText(printer, "--- HAPPY ");
        writeNumber(printer, birthdayAge(state));
        writeText(printer, " BIRTHDAY ---");
        endLine(printer);
    });
    writeEmptyLine(state, printer);
}

// The output steps of a day line: the weekday, the separator, the month, the
// day and year, then for each column k from 19 to 66 the move to it and, below
// 66, its symbol when that is not a space; the line end at 66.
enum class DayLineStepKind : std::uint8_t { Weekday, Separator, Month, DayAndYear, Move, Symbol, LineEnd };

struct DayLineStep {
    DayLineStepKind kind;
    std::int16_t column;
    char symbol;
};

constexpr std::size_t MOST_DAY_LINE_STEPS = 4 + 2 * PLOT_AREA_WIDTH + 2;

void writeDayLineStep(ProgramState& state, OutputTarget printer, const DayLineStep& step) {
    switch (step.kind) {
        case DayLineStepKind::Weekday: printWeekdayAbbrevToPrinter(state.printer, state.rowWeekday + 1); break;
        case DayLineStepKind::Separator: writeSpaces(printer, DATE_SEPARATOR_SPACES); break;
        case DayLineStepKind::Month: printMonthAbbrevToPrinter(state.printer, state.rowMonth); break;
        case DayLineStepKind::DayAndYear:
            writeNumber(printer, state.rowDay);
            writeNumber(printer, state.rowYear);
            break;
        case DayLineStepKind::Move: tabToColumn(printer, step.column); break;
        case DayLineStepKind::Symbol: writeText(printer, Text(1, step.symbol)); break;
        case DayLineStepKind::LineEnd: endLine(printer); break;
    }
}

// Each step stays the unit that is sent again after a failure, but the steps
// of the line go to the device together.
void writeDayLine(ProgramState& state, OutputTarget printer) {
    computeCycleColumns(state);
    std::uint8_t area[PLOT_AREA_WIDTH];
    fillPlotArea(state, area);
    DayLineStep steps[MOST_DAY_LINE_STEPS];
    std::size_t count = 0;
    for (DayLineStepKind kind :
         {DayLineStepKind::Weekday, DayLineStepKind::Separator, DayLineStepKind::Month, DayLineStepKind::DayAndYear}) {
        steps[count++] = DayLineStep{kind, 0, ' '};
    }
    for (int k = FIRST_PLOT_COLUMN; k <= LINE_END_COLUMN; ++k) {
        steps[count++] = DayLineStep{DayLineStepKind::Move, static_cast<std::int16_t>(k), ' '};
        if (k == LINE_END_COLUMN) {
            steps[count++] = DayLineStep{DayLineStepKind::LineEnd, 0, ' '};
        } else if (const char symbol = static_cast<char>(area[k - FIRST_PLOT_COLUMN]); symbol != ' ') {
            steps[count++] = DayLineStep{DayLineStepKind::Symbol, static_cast<std::int16_t>(k), symbol};
        }
    }
    runOutputSteps(state, count, [&](std::size_t i) { writeDayLineStep(state, printer, steps[i]); });
}

// A number in the program's format without its sign blank and trailing blank.
Text bareNumber(float value) {
    Text text = formatNumber(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The listing's name in a print spooler's queue: the chart's start date.
Text chartTitle(const ProgramState& state) {
    return "Biorhythm chart " + bareNumber(state.startMonth) + "/" + bareNumber(state.startDay) + "/" +
           bareNumber(state.startYear);
}

}  // namespace

void writePrinterChart(ProgramState& state) {
    const OutputTarget printer = printerTarget(state.printer);
    state.printer.jobTitle = chartTitle(state);
    runOutputStep(state, [&] { openPrinter(state.printer); });
    clearScreen(state.console);
    writeLegendAndHeader(state, printer);
    startChartRows(state);
    const std::uint64_t lines = chartLineCount(state.daysToDisplay);
    for (std::uint64_t line = 0; line < lines; ++line) {
        serviceConsoleEvents(state.console);  // Ctrl+C stops a long listing
        nextChartRow(state);
        if (isBirthdayRow(state)) writeBanner(state, printer);
        writeDayLine(state, printer);
    }
    runOutputStep(state, [&] {
        writeText(printer, characterText(FORM_FEED_CODE));
        endLine(printer);
    });
    runOutputStep(state, [&] { closePrinter(state.printer); });
}
