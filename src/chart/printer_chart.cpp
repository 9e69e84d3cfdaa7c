#include "chart/printer_chart.h"

#include <array>
#include <cstring>

#include "calendar/date_texts.h"
#include "chart/chart_legend.h"
#include "chart/chart_rows.h"
#include "console/date_names.h"
#include "console/number_format.h"
#include "console/output_target.h"
#include "console/printer_batch.h"
#include "console/printer_output.h"
#include "errors/error_handler.h"

namespace {

constexpr std::int16_t DATE_SEPARATOR_SPACES = 2;
constexpr int FORM_FEED_CODE = 12;

void writeEmptyLine(ProgramState& state, OutputTarget printer) {
    runOutputStep(state, [&] { endLine(printer); });
}

// Layout lines 1 to 11, each line one step. The texts are preceded by the
// spaces up to their columns, which a repeated step sends again whole.
void writeLegendAndHeader(ProgramState& state, OutputTarget printer) {
    for (const LegendText& line : LEGEND) {
        runOutputStep(state, [&] {
            writeSpaces(printer, static_cast<std::int16_t>(line.printerColumn - 1));
            writeText(printer, line.text);
            endLine(printer);
        });
    }
    writeEmptyLine(state, printer);
    writeEmptyLine(state, printer);
    runOutputStep(state, [&] {
        int column = 1;
        for (const LegendText& item : HEADER) {
            writeSpaces(printer, static_cast<std::int16_t>(item.printerColumn - column));
            writeText(printer, item.text);
            column = item.printerColumn + static_cast<int>(std::strlen(item.text));
        }
        endLine(printer);
    });
    writeEmptyLine(state, printer);
    writeEmptyLine(state, printer);
}

// The output steps of a day line: on a birthday the banner and its empty
// line, then the weekday, the separator, the month, the day and year, then
// for each column k from 19 to 66 the move to it and, below 66, its symbol
// when that is not a space; the line end at 66. A move right after a symbol
// never sends anything (the symbol left the line at that column) and so is
// no step: each plot column is sent by exactly one step, its symbol or the
// move past its space.
enum class DayLineStepKind : std::uint8_t {
    Banner,
    EmptyLine,
    Weekday,
    Separator,
    Month,
    DayAndYear,
    Move,
    Symbol,
    LineEnd
};

struct DayLineStep {
    DayLineStepKind kind;
    std::int16_t column;
    char symbol;
};

// The banner and its empty line, the date's four, the move to 19, one for
// each plot column, the line end.
constexpr std::size_t MOST_DAY_LINE_STEPS = 2 + 4 + 1 + PLOT_AREA_WIDTH + 1;

void writeDayLineStep(ProgramState& state, OutputTarget printer, const DayLineStep& step) {
    switch (step.kind) {
        case DayLineStepKind::Banner:
            writeSpaces(printer, BANNER_PRINTER_SPACES);
            writeText(printer, BANNER_START);
            writeNumber(printer, birthdayAge(state));
            writeText(printer, BANNER_END);
            endLine(printer);
            break;
        case DayLineStepKind::EmptyLine: endLine(printer); break;
        case DayLineStepKind::Weekday: printWeekdayAbbrevToPrinter(state.printer, state.chartRow.rowWeekday + 1); break;
        case DayLineStepKind::Separator: writeSpaces(printer, DATE_SEPARATOR_SPACES); break;
        case DayLineStepKind::Month: printMonthAbbrevToPrinter(state.printer, state.chartRow.rowMonth); break;
        case DayLineStepKind::DayAndYear:
            writeNumber(printer, state.chartRow.rowDay);
            writeNumber(printer, state.chartRow.rowYear);
            break;
        case DayLineStepKind::Move: tabToColumn(printer, step.column); break;
        case DayLineStepKind::Symbol: writeText(printer, Text(1, step.symbol)); break;
        case DayLineStepKind::LineEnd: endLine(printer); break;
    }
}

// The steps of the current line, from its row state alone (so that a line
// can be made again to repeat a step of it).
std::size_t dayLineSteps(ProgramState& state, DayLineStep* steps) {
    std::uint8_t area[PLOT_AREA_WIDTH];
    plotChartLine(state, area);
    std::size_t count = 0;
    if (isBirthdayRow(state)) {
        steps[count++] = DayLineStep{DayLineStepKind::Banner, 0, ' '};
        steps[count++] = DayLineStep{DayLineStepKind::EmptyLine, 0, ' '};
    }
    for (DayLineStepKind kind :
         {DayLineStepKind::Weekday, DayLineStepKind::Separator, DayLineStepKind::Month, DayLineStepKind::DayAndYear}) {
        steps[count++] = DayLineStep{kind, 0, ' '};
    }
    for (int k = FIRST_PLOT_COLUMN; k <= LINE_END_COLUMN; ++k) {
        if (k == FIRST_PLOT_COLUMN || area[k - 1 - FIRST_PLOT_COLUMN] == ' ') {
            steps[count++] = DayLineStep{DayLineStepKind::Move, static_cast<std::int16_t>(k), ' '};
        }
        if (k == LINE_END_COLUMN) {
            steps[count++] = DayLineStep{DayLineStepKind::LineEnd, 0, ' '};
        } else if (const char symbol = static_cast<char>(area[k - FIRST_PLOT_COLUMN]); symbol != ' ') {
            steps[count++] = DayLineStep{DayLineStepKind::Symbol, static_cast<std::int16_t>(k), symbol};
        }
    }
    return count;
}

constexpr std::size_t ABBREV_LETTERS = 3;
constexpr int PLOT_START = FIRST_PLOT_COLUMN - 1;  // counted from 0
constexpr std::size_t MOST_COMPOSED_LINE = PLOT_START + PLOT_AREA_WIDTH + 2;

// 0, 1, 2, ...: a run of step ends one character apart.
constexpr auto STEP_ENDS_FROM = [] {
    std::array<std::uint8_t, MOST_COMPOSED_LINE + 1> ends{};
    for (std::size_t i = 0; i < ends.size(); ++i) ends[i] = static_cast<std::uint8_t>(i);
    return ends;
}();

// The year's number text, made again only when the year changes.
struct YearText {
    float year = 0;
    std::size_t length = 0;  // 0: none made yet
    char text[NUMBER_TEXT_ROOM];
};

// A day line without a banner, begun by its first step, whose date part ends
// by column 19, made in one piece: exactly what its steps write, and where
// each of them ends, in dayLineSteps' order. The layout fixes those ends: the
// weekday, the separator, the month, the day and year, the move to column 19
// (the spaces up to it), one character for each plot column, the line end.
// Returns 0 for any other line, which goes out step by step.
std::size_t composeDayLine(ProgramState& state, YearText& year, char* line, std::uint8_t* stepEnds,
                           std::size_t* steps) {
    const ChartRow& row = state.chartRow;
    if (isBirthdayRow(state)) return 0;
    char day[NUMBER_TEXT_ROOM];
    const auto dayLength = static_cast<std::size_t>(formatNumberInto(row.rowDay, day));
    if (year.length == 0 || year.year != row.rowYear) {
        year.year = row.rowYear;
        year.length = static_cast<std::size_t>(formatNumberInto(row.rowYear, year.text));
    }
    const std::size_t yearLength = year.length;
    const std::size_t dateLength = ABBREV_LETTERS + DATE_SEPARATOR_SPACES + ABBREV_LETTERS + dayLength + yearLength;
    const std::size_t startColumn = state.printer.columnCount;
    if (startColumn + dateLength > PLOT_START) return 0;
    char* at = line;
    std::uint8_t* end = stepEnds;
    auto stepEndsHere = [&] { *end++ = static_cast<std::uint8_t>(at - line); };
    std::memcpy(at, weekdayAbbrevLetters(row.rowWeekday + 1), ABBREV_LETTERS);
    at += ABBREV_LETTERS;
    stepEndsHere();
    std::memset(at, ' ', DATE_SEPARATOR_SPACES);
    at += DATE_SEPARATOR_SPACES;
    stepEndsHere();
    std::memcpy(at, monthAbbrevLetters(row.rowMonth), ABBREV_LETTERS);
    at += ABBREV_LETTERS;
    stepEndsHere();
    std::memcpy(at, day, dayLength);
    at += dayLength;
    std::memcpy(at, year.text, yearLength);
    at += yearLength;
    stepEndsHere();
    const std::size_t padding = PLOT_START - startColumn - dateLength;
    std::memset(at, ' ', padding);
    at += padding;
    stepEndsHere();  // the move to column 19
    plotChartLine(state, reinterpret_cast<std::uint8_t*>(at));
    // Each plot column is one step of one character (its symbol, or the move
    // past its space).
    std::memcpy(end, STEP_ENDS_FROM.data() + (at - line) + 1, PLOT_AREA_WIDTH);
    end += PLOT_AREA_WIDTH;
    at += PLOT_AREA_WIDTH;
    *at++ = '\r';
    *at++ = '\n';
    stepEndsHere();
    *steps = static_cast<std::size_t>(end - stepEnds);
    return static_cast<std::size_t>(at - line);
}

// The day line writer's room, kept from line to line.
struct DayLineWriter {
    DayLineStep steps[MOST_DAY_LINE_STEPS];
    char composed[MOST_COMPOSED_LINE];
    std::uint8_t composedStepEnds[MOST_DAY_LINE_STEPS];
    YearText year;
};

// The current day line's steps from firstStep on, into the printer's batch:
// from the first one, in one piece where composeDayLine makes it.
void writeDayLine(ProgramState& state, void* context, std::size_t firstStep) {
    DayLineWriter& writer = *static_cast<DayLineWriter*>(context);
    if (firstStep == 0) {
        std::size_t steps = 0;
        const std::size_t length = composeDayLine(state, writer.year, writer.composed, writer.composedStepEnds, &steps);
        if (length != 0) {
            addToPrinterBatch(state.printer, writer.composed, length, writer.composedStepEnds, steps);
            return;
        }
    }
    const OutputTarget printer = printerTarget(state.printer);
    const std::size_t count = dayLineSteps(state, writer.steps);
    for (std::size_t next = firstStep; next < count; ++next) {
        beginPrinterStep(state.printer);
        writeDayLineStep(state, printer, writer.steps[next]);
        finishPrinterStep(state.printer);
    }
}

// The listing's name in a print spooler's queue: the chart's start date.
Text chartTitle(const ProgramState& state) {
    return "Biorhythm chart " + bareNumberText(state.startMonth) + "/" + bareNumberText(state.startDay) + "/" +
           bareNumberText(state.startYear);
}

}  // namespace

void writePrinterChart(ProgramState& state) {
    const OutputTarget printer = printerTarget(state.printer);
    state.printer.jobTitle = chartTitle(state);
    runOutputStep(state, [&] { openPrinter(state.printer); });
    clearScreen(state.console);
    writeLegendAndHeader(state, printer);
    startChartRows(state);
    DayLineWriter writer;
    writeBatchedLines(state, BatchedLines{.count = chartLineCount(state.daysToDisplay),
                                          .nextRow = nextChartRow,
                                          .writeLine = writeDayLine,
                                          .context = &writer,
                                          .handleFailure = handleProgramError});
    runOutputStep(state, [&] {
        writeText(printer, characterText(FORM_FEED_CODE));
        endLine(printer);
    });
    runOutputStep(state, [&] { closePrinter(state.printer); });
}
