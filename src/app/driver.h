// The program's sequence of stages, from the title to the farewell, and the
// program entry that turns their outcome into the exit status.
#pragma once
#include "state/program_state.h"

void runDriver(ProgramState& state);

// The program: runs the driver and turns its outcome into the exit status.
// 0 after the farewell screen; the ErrorNumber after a fatal error report;
// 130 after Break; EXIT_INPUT_ENDED when redirected input ended early.
int runProgram(ProgramState& state);
