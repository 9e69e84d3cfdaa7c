// The one device error handler: operator messages for device failures, and
// the output step that is run again after a handled failure.
#pragma once
#include "console/printer_channel.h"
#include "state/program_error.h"
#include "state/program_state.h"

void installErrorHandler(ProgramState& state);

// Returns when the failed step is to be run again; ends the program (through
// the fatal report) otherwise.
void handleProgramError(ProgramState& state, ErrorNumber number);

// Runs one output step; when it raises a ProgramError the handler takes it
// and the whole step runs again from its beginning, as often as it takes.
template <typename Step>
void runOutputStep(ProgramState& state, Step&& step) {
    for (;;) {
        try {
            beginPrinterStep(state.printer);
            step();
            finishPrinterStep(state.printer);
            return;
        } catch (const ProgramError& error) {
            abandonPrinterStep(state.printer);
            handleProgramError(state, error.number);
        }
    }
}

// Runs steps 0..count-1 (step(i) writes step i) as runOutputStep runs each,
// but with their characters written together, in one write where the device
// takes them all. A failure is that of one step: the first step the device
// refused a byte of, or a step that failed on its own (after the steps before
// it have gone to the device). The handler takes it, and the run goes on
// from that step, which runs again from its beginning.
template <typename Step>
void runOutputSteps(ProgramState& state, std::size_t count, Step&& step) {
    std::size_t first = 0;
    while (first < count) {
        beginPrinterBatch(state.printer);
        std::size_t next = first;
        ErrorNumber ownFailure = 0;
        try {
            for (; next < count; ++next) {
                beginPrinterStep(state.printer);
                step(next);
                finishPrinterStep(state.printer);
            }
        } catch (const ProgramError& error) {
            abandonPrinterStep(state.printer);
            ownFailure = error.number;
        }
        ErrorNumber deviceFailure = 0;
        const std::size_t whole = sendPrinterBatch(state.printer, &deviceFailure);
        if (first + whole < next) {
            handleProgramError(state, deviceFailure);
            first += whole;
        } else if (ownFailure != 0) {
            handleProgramError(state, ownFailure);
            first = next;
        } else {
            return;
        }
    }
}
