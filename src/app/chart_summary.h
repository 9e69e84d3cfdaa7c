// The summary of a chart request: birthday, weekday of birth, days and years
// between birth and chart start, and the span of dates the chart covers.
#pragma once
#include "state/program_state.h"

// Clears the screen and writes rows 1 to 7 of the summary.
void showChartSummary(ProgramState& state);
