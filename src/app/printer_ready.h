// The printer readiness box under the summary, which waits for Enter before
// the printer chart begins. It does not touch the printer.
#pragma once
#include "state/program_state.h"

void waitForPrinterReady(ProgramState& state);
