// The plot area of the current row as the chart tests read it: from the
// columns the row state holds, and from the current row's day line.
#pragma once
#include <cstdint>

#include "state/program_state.h"

// The plot area from the columns in the row state.
int fillPlotArea(const ProgramState& state, std::uint8_t* area);

// The current row's columns (currentDayLine), then its plot area.
int plotChartLine(ProgramState& state, std::uint8_t* area);
