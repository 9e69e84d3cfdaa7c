// The chart on the screen: legend, header, one line per day with the
// birthday banners, and the closing prompt that waits for Enter.
#pragma once
#include "state/program_state.h"

void writeScreenChart(ProgramState& state);
