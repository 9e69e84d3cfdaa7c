// The lines of a listing sent to the printer in batches: the output steps of
// many lines go to the device in one write, and when the device refuses a
// byte, the one step that holds it is repeated from its start after the
// operator's answer, and the lines go on from there.
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/program_error.h"
#include "state/program_state.h"

// The lines, made by their owner from the row state (state.chartRow) alone,
// so that a line can be made again from a copy of it.
struct BatchedLines {
    std::uint64_t count = 0;
    // Brings the row state to the next line.
    void (*nextRow)(ProgramState& state) = nullptr;
    // Writes the current line's output steps from its step firstStep on into
    // the channel's batch, as they write from the column the channel is at:
    // each one a step of the channel (beginPrinterStep to finishPrinterStep),
    // or all of them in one piece with the ends of its steps
    // (addToPrinterBatch). Either way a step has the same number in the line.
    void (*writeLine)(ProgramState& state, void* context, std::size_t firstStep) = nullptr;
    void* context = nullptr;
    // Takes a failure and returns when the failed step is to be sent again
    // (the device error handler, which the console does not include).
    void (*handleFailure)(ProgramState& state, ErrorNumber number) = nullptr;
};

// Writes the lines, each failure through handleFailure. Ctrl+C (or a signal
// that ends the program) between two lines ends the listing there, after the
// lines before it have gone to the device.
void writeBatchedLines(ProgramState& state, const BatchedLines& lines);
