// The program's sequence of stages, from the title to the farewell.
#pragma once
#include "state/program_state.h"

void runDriver(ProgramState& state);
