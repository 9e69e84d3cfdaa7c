// The two dates of a chart request stored in the state with the values
// derived from them: the day numbers, the distance and the weekday of birth.
#pragma once
#include "calendar/date_walk.h"
#include "state/program_state.h"

// The start date and its day number (tables loaded).
void storeStartDate(ProgramState& state, const ChartDate& start);
// The birth date, after the start date: its day number and weekday, and the
// distance between the two day numbers.
void storeBirthDate(ProgramState& state, const ChartDate& birth);
