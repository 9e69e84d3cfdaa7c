#include "chart/printer_chart.h"

#include "chart/day_walk.h"
#include "chart/line_composer.h"
#include "chart/line_layouts.h"
#include "console/console_operations.h"
#include "console/number_format.h"
#include "console/printer_batch.h"
#include "console/printer_output.h"
#include "errors/error_handler.h"

namespace {

// Lines 0 to count - 1 of the legend and header or of the closing lines, a
// step each.
void writeLayoutLines(ProgramState& state, LayoutLineComposer compose, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        runOutputStep(state, [&] {
            char line[LINE_COMPOSE_ROOM];
            const char* const end = compose(PRINTER_LAYOUT, index, line);
            sendToPrinter(state.printer, Text(line, static_cast<std::size_t>(end - line)));
        });
    }
}

// The day line writer's room, kept from line to line.
struct DayLineWriter {
    LineTexts texts;
    char composed[LINE_COMPOSE_ROOM];
    std::uint8_t stepEnds[MOST_LINE_STEPS];
};

// The current day line's steps from firstStep on, composed from the column
// the channel is at, into the printer's batch in one piece.
void writeDayLine(ProgramState& state, void* context, std::size_t firstStep) {
    DayLineWriter& writer = *static_cast<DayLineWriter*>(context);
    const LineStart start{firstStep, state.printer.columnCount};
    const ComposedLine line = composeDayLine(PRINTER_LAYOUT, writer.texts, state, currentDayLine(state), start,
                                             writer.composed, writer.stepEnds);
    addToPrinterBatch(state.printer, writer.composed, static_cast<std::size_t>(line.end - writer.composed),
                      writer.stepEnds, line.steps);
}

// The listing's name in a print spooler's queue: the chart's start date.
Text chartTitle(const ProgramState& state) {
    return "Biorhythm chart " + bareNumberText(state.startMonth) + "/" + bareNumberText(state.startDay) + "/" +
           bareNumberText(state.startYear);
}

}  // namespace

void writePrinterChart(ProgramState& state) {
    state.printer.jobTitle = chartTitle(state);
    runOutputStep(state, [&] { openPrinter(state.printer); });
    clearScreen(state.console);
    writeLayoutLines(state, composeHeaderLine, headerLineCount(PRINTER_LAYOUT));
    startChartRows(state);
    DayLineWriter writer;
    makeLineTexts(writer.texts);
    writeBatchedLines(state, BatchedLines{.count = chartLineCount(state.daysToDisplay),
                                          .nextRow = nextChartRow,
                                          .writeLine = writeDayLine,
                                          .context = &writer,
                                          .handleFailure = handleProgramError});
    writeLayoutLines(state, composeClosingLine, PRINTER_LAYOUT.closingLineCount);
    runOutputStep(state, [&] { closePrinter(state.printer); });
}
