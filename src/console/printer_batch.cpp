// The batches of a listing's lines, and the repeat of the one step that the
// device refused a byte of.
#include "console/printer_batch.h"

#include <vector>

#include "console/console_operations.h"
#include "console/printer_output.h"

namespace {

// A line whose steps, from its step firstStep on, wait in the batch from the
// batch's step batchStep on; row is its row state before it was written.
struct PendingLine {
    ChartRow row;
    std::uint64_t line;
    std::size_t firstStep;
    std::size_t batchStep;
};

// Where the lines go on from.
struct LineResume {
    std::uint64_t line;
    std::size_t firstStep;
    bool rowReady;  // the row state is already that of the line
};

// Hands the batch to the device. Every step the device took whole is done.
// When it refused a byte, the step holding it failed: the row state goes
// back to that of its line, the operator is asked, and *resume is set to the
// step. Returns whether it failed.
bool sendBatch(ProgramState& state, const BatchedLines& lines, std::vector<PendingLine>& pending, LineResume* resume) {
    ErrorNumber failure = 0;
    const std::size_t batched = state.printer.batchStepCount;
    const std::size_t whole = sendPrinterBatch(state.printer, &failure);
    beginPrinterBatch(state.printer);
    if (whole == batched) {
        pending.clear();
        return false;
    }
    std::size_t j = pending.size() - 1;
    while (pending[j].batchStep > whole) --j;
    const PendingLine failed = pending[j];
    pending.clear();
    state.chartRow = failed.row;
    lines.handleFailure(state, failure);
    *resume = LineResume{failed.line, failed.firstStep + (whole - failed.batchStep), true};
    return true;
}

// Sends what the batch holds before the listing ends early; a failure then
// is not asked about, since nothing would be repeated.
void sendBatchBeforeTheEnd(ProgramState& state) {
    ErrorNumber ignored = 0;
    sendPrinterBatch(state.printer, &ignored);
}

}  // namespace

void writeBatchedLines(ProgramState& state, const BatchedLines& lines) {
    std::vector<PendingLine> pending;
    LineResume at{0, 0, false};
    beginPrinterBatch(state.printer);
    while (at.line < lines.count) {
        if (!at.rowReady) {
            try {
                serviceConsoleEvents(state.console);  // Ctrl+C stops a long listing
            } catch (...) {
                sendBatchBeforeTheEnd(state);
                throw;
            }
            lines.nextRow(state);
        }
        const std::size_t batchStep = state.printer.batchStepCount;
        pending.push_back(PendingLine{state.chartRow, at.line, at.firstStep, batchStep});
        try {
            lines.writeLine(state, lines.context, at.firstStep);
        } catch (const ProgramError& error) {
            // A step's own failure: the steps before it go out first, then
            // it is handled and repeated, unless the device refused one of
            // those (then that one is).
            abandonPrinterStep(state.printer);
            LineResume resume{at.line, at.firstStep + (state.printer.batchStepCount - batchStep), true};
            const ChartRow row = pending.back().row;
            if (!sendBatch(state, lines, pending, &resume)) {
                state.chartRow = row;
                lines.handleFailure(state, error.number);
            }
            at = resume;
            continue;
        }
        at = LineResume{at.line + 1, 0, false};
        if (state.printer.batch.size >= PRINTER_BATCH_BOUND || at.line == lines.count) {
            LineResume resume;
            if (sendBatch(state, lines, pending, &resume)) at = resume;
        }
    }
    state.printer.batching = false;
}
