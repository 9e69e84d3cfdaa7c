// The chart request dialog: start date, birth date, day count and cycle
// selection, each asked again without a message until it passes, and the day
// numbers derived from the two dates.
#pragma once
#include "calendar/date_walk.h"
#include "console/character_text.h"
#include "state/program_state.h"

// Month above 0 and at most 12, day above 0 and at most 31, year above 0.
bool passesDateTest(const ChartDate& date);

// The selection that a one-letter answer names (P, I, S, A in either case);
// false for any other answer.
bool selectionFromAnswer(const Text& answer, CycleSelection& selection);

// One date step: each attempt clears the screen first when clearFirst is set,
// then ends an empty line and asks for month, day and year.
ChartDate readValidDate(ProgramState& state, const Text& prompt, bool clearFirst);

void runChartDialog(ProgramState& state);
