// The chart on the printer: one listing with the full date on every line,
// ended by a form feed. Every output step runs on its own through the device
// error handler, so that a printer failure repeats just that step.
#pragma once
#include "state/program_state.h"

void writePrinterChart(ProgramState& state);
