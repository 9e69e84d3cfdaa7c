// The one device error handler: operator messages for device failures, and
// the output step that is run again after a handled failure.
#pragma once
#include "console/printer_output.h"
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
