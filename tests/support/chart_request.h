// Sets up a chart request in a ProgramState as the chart dialog leaves it,
// without typing it: the answers, the day numbers, the distance and the
// weekday of birth.
#pragma once
#include "calendar/date_walk.h"
#include "state/program_state.h"

void setChartRequest(ProgramState& state, ChartDate start, ChartDate birth, float daysToDisplay,
                     CycleSelection selection = CycleSelection::All);
