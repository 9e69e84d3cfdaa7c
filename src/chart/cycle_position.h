// The column of a cycle's letter on a chart line: a sine of the cycle's phase,
// 18 columns either side of column 44, always a whole number from 26 to 62.
#pragma once
#include "chart/cycles.h"
#include "state/program_state.h"

// 6.28318 as written in the chart's definition, not 2 pi.
constexpr float TWO_PI = 6.28318f;
constexpr float CYCLE_AMPLITUDE = 18;
constexpr float CYCLE_MIDDLE_COLUMN = 44;

// days: the day count since birth (negative before the birth date); period:
// one of the three periods, or any other. A day count or period without a
// phase (infinite, NaN, a zero period) gives the middle column, 44. The
// cycles' remainder tables (chart/cycles.h) hold its columns for the whole
// counts of the three periods.
float cyclePosition(float days, float period);

// The columns of the three periods for the day count of a chart line, where
// it is a whole number below 2^24 in magnitude: from the remainder tables, as
// cyclePosition gives them, always 26 to 62, and true; false for any other
// count. The remainders of the last whole count are in kept (and the new
// ones are left there): a count one above it takes no division.
bool lineDayRemainders(float days, CycleRemainders& kept);
