#include "chart/printer_chart.h"

#include <cstring>
#include <vector>

#include "calendar/date_texts.h"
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

// The output steps of a day line: on a birthday the banner and its empty
// line, then the weekday, the separator, the month, the day and year, then
// for each column k from 19 to 66 the move to it and, below 66, its symbol
// when that is not a space; the line end at 66.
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

constexpr std::size_t MOST_DAY_LINE_STEPS = 2 + 4 + 2 * PLOT_AREA_WIDTH + 2;

// The finished steps of consecutive lines wait in the channel's batch until
// it holds about this much; then they go to the device in one write. A write
// per line would wake a reader (a spooler's pipe, a FIFO) per line.
constexpr std::size_t PRINTER_BATCH_BOUND = 16384;

void writeDayLineStep(ProgramState& state, OutputTarget printer, const DayLineStep& step) {
    switch (step.kind) {
        case DayLineStepKind::Banner:
            writeSpaces(printer, BANNER_SPACES);
            writeText(printer, "--- HAPPY ");
            writeNumber(printer, birthdayAge(state));
            writeText(printer, " BIRTHDAY ---");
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
        steps[count++] = DayLineStep{DayLineStepKind::Move, static_cast<std::int16_t>(k), ' '};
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

// The year's number text, made again only when the year changes.
struct YearText {
    float year = 0;
    std::size_t length = 0;  // 0: none made yet
    char text[NUMBER_TEXT_ROOM];
};

// A day line without a banner, begun by its first step, whose date part ends
// by column 19, made in one piece: exactly what its steps write. The move to
// column 19 pads the date part with spaces; from there each move adds at most
// the space of an empty column, so the plot area goes out as its 47 symbols,
// the move to 66 adds nothing, and the line end follows. Returns 0 for any
// other line, which goes out step by step.
std::size_t composeDayLine(ProgramState& state, YearText& year, char* line) {
    if (isBirthdayRow(state)) return 0;
    char day[NUMBER_TEXT_ROOM];
    const auto dayLength = static_cast<std::size_t>(formatNumberInto(state.chartRow.rowDay, day));
    if (year.length == 0 || year.year != state.chartRow.rowYear) {
        year.year = state.chartRow.rowYear;
        year.length = static_cast<std::size_t>(formatNumberInto(state.chartRow.rowYear, year.text));
    }
    const std::size_t yearLength = year.length;
    const std::size_t dateLength = ABBREV_LETTERS + DATE_SEPARATOR_SPACES + ABBREV_LETTERS + dayLength + yearLength;
    const std::size_t startColumn = state.printer.columnCount;
    if (startColumn + dateLength > PLOT_START) return 0;
    char* at = line;
    std::memcpy(at, weekdayAbbrevLetters(state.chartRow.rowWeekday + 1), ABBREV_LETTERS);
    at += ABBREV_LETTERS;
    std::memset(at, ' ', DATE_SEPARATOR_SPACES);
    at += DATE_SEPARATOR_SPACES;
    std::memcpy(at, monthAbbrevLetters(state.chartRow.rowMonth), ABBREV_LETTERS);
    at += ABBREV_LETTERS;
    std::memcpy(at, day, dayLength);
    at += dayLength;
    std::memcpy(at, year.text, yearLength);
    at += yearLength;
    const std::size_t padding = PLOT_START - startColumn - dateLength;
    std::memset(at, ' ', padding);
    at += padding;
    plotChartLine(state, reinterpret_cast<std::uint8_t*>(at));
    at += PLOT_AREA_WIDTH;
    *at++ = '\r';
    *at++ = '\n';
    return static_cast<std::size_t>(at - line);
}

// A line whose steps (from firstStep of the line on) wait in the batch,
// starting at the batch's step batchStep, begun at startColumn; a composed
// line is one step of the batch.
struct PendingLine {
    ChartRow row;
    std::uint64_t line;
    std::size_t firstStep;
    std::size_t batchStep;
    std::uint8_t startColumn;
    bool composed;
};

// Where the day lines go on from after the batch went out.
struct LineResume {
    std::uint64_t line;
    std::size_t firstStep;
    bool rowReady;  // the row state is already that of the line
};

// The step of a composed line that holds its byte at offset taken: the line
// is written again step by step into a batch of its own to find out, from
// its row state, and the column count is left as it was.
std::size_t composedStepAt(ProgramState& state, const PendingLine& line, std::size_t taken) {
    const std::uint8_t columnAfterFailure = state.printer.columnCount;
    state.printer.columnCount = line.startColumn;
    DayLineStep steps[MOST_DAY_LINE_STEPS];
    const std::size_t count = dayLineSteps(state, steps);
    beginPrinterBatch(state.printer);
    for (std::size_t i = 0; i < count; ++i) {
        beginPrinterStep(state.printer);
        writeDayLineStep(state, printerTarget(state.printer), steps[i]);
        finishPrinterStep(state.printer);
    }
    std::size_t step = 0;
    while (step + 1 < count && state.printer.batchSteps[step].end <= taken) ++step;
    beginPrinterBatch(state.printer);
    state.chartRow = line.row;
    state.printer.columnCount = columnAfterFailure;
    return step;
}

// Hands the batch to the device. Every step the device took whole is done;
// when it refused a byte, the step holding it failed: the operator is asked,
// and the lines go on from that step, made again from its line's row state.
// ownFailure is a step's own failure after the batch (0: none), handled when
// the device took the whole batch. Returns true when the lines go on from
// *resume.
bool sendDayLineBatch(ProgramState& state, std::vector<PendingLine>& pending, ErrorNumber ownFailure,
                      LineResume* resume) {
    ErrorNumber deviceFailure = 0;
    std::size_t takenOfFailed = 0;
    const std::size_t batched = state.printer.batchSteps.size();
    const std::size_t whole = sendPrinterBatch(state.printer, &deviceFailure, &takenOfFailed);
    beginPrinterBatch(state.printer);
    if (whole < batched) {
        std::size_t j = pending.size() - 1;
        while (pending[j].batchStep > whole) --j;
        const PendingLine failed = pending[j];
        pending.clear();
        state.chartRow = failed.row;
        const std::size_t step = failed.composed ? composedStepAt(state, failed, takenOfFailed)
                                                 : failed.firstStep + (whole - failed.batchStep);
        handleProgramError(state, deviceFailure);
        *resume = LineResume{failed.line, step, true};
        return true;
    }
    pending.clear();
    if (ownFailure != 0) {
        handleProgramError(state, ownFailure);
        return true;  // *resume is set by the caller: the failed step again
    }
    return false;
}

// The day lines, their steps written together: each step stays the unit
// that is sent again after a failure, but the steps of many lines go to the
// device in one write, before anything the operator sees: a failure's
// message, the end of the listing, a Ctrl+C between lines.
void writeDayLines(ProgramState& state, OutputTarget printer) {
    const std::uint64_t lines = chartLineCount(state.daysToDisplay);
    std::vector<PendingLine> pending;
    DayLineStep steps[MOST_DAY_LINE_STEPS];
    char composed[MOST_COMPOSED_LINE];
    YearText year;
    LineResume at{0, 0, false};
    beginPrinterBatch(state.printer);
    while (at.line < lines) {
        if (!at.rowReady) {
            try {
                serviceConsoleEvents(state.console);  // Ctrl+C stops a long listing
            } catch (...) {
                // The listing ends here (Ctrl+C, a signal): the lines before
                // it still go out, as they did when each went at once.
                ErrorNumber ignored = 0;
                sendPrinterBatch(state.printer, &ignored);
                throw;
            }
            nextChartRow(state);
        }
        const ChartRow row = state.chartRow;
        const std::size_t batchStep = state.printer.batchSteps.size();
        const std::uint8_t startColumn = state.printer.columnCount;
        const std::size_t length = at.firstStep == 0 ? composeDayLine(state, year, composed) : 0;
        if (length != 0) {
            pending.push_back(PendingLine{row, at.line, 0, batchStep, startColumn, true});
            addToPrinterBatch(state.printer, composed, length);
        } else {
            const std::size_t count = dayLineSteps(state, steps);
            pending.push_back(PendingLine{row, at.line, at.firstStep, batchStep, startColumn, false});
            std::size_t next = at.firstStep;
            ErrorNumber ownFailure = 0;
            try {
                for (; next < count; ++next) {
                    beginPrinterStep(state.printer);
                    writeDayLineStep(state, printer, steps[next]);
                    finishPrinterStep(state.printer);
                }
            } catch (const ProgramError& error) {
                abandonPrinterStep(state.printer);
                ownFailure = error.number;
            }
            if (ownFailure != 0) {
                LineResume resume{at.line, next, true};
                sendDayLineBatch(state, pending, ownFailure, &resume);
                at = resume;
                continue;
            }
        }
        at = LineResume{at.line + 1, 0, false};
        if (state.printer.batchCharacters.size() >= PRINTER_BATCH_BOUND || at.line == lines) {
            LineResume resume;
            if (sendDayLineBatch(state, pending, 0, &resume)) at = resume;
        }
    }
    state.printer.batching = false;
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
    writeDayLines(state, printer);
    runOutputStep(state, [&] {
        writeText(printer, characterText(FORM_FEED_CODE));
        endLine(printer);
    });
    runOutputStep(state, [&] { closePrinter(state.printer); });
}
