// The column of a cycle's letter on a chart line: a sine of the cycle's phase,
// 18 columns either side of column 44, always a whole number from 26 to 62.
#pragma once
#include <cstdint>

#include "state/program_state.h"

// 6.28318 as written in the chart's definition, not 2 pi.
constexpr float TWO_PI = 6.28318f;
constexpr float PHYSICAL_PERIOD = 23;
constexpr float SENSITIVITY_PERIOD = 28;
constexpr float INTELLECTUAL_PERIOD = 33;
constexpr float CYCLE_AMPLITUDE = 18;
constexpr float CYCLE_MIDDLE_COLUMN = 44;

// days: the day count since birth (negative before the birth date); period:
// one of the three periods. A day count or period without a phase (infinite,
// NaN, a zero period) gives the middle column, 44.
float cyclePosition(float days, float period);

// The columns of the three periods for the day count of a chart line, where
// it is a whole number below 2^24 in magnitude: from the remainder tables, as
// cyclePosition gives them, always 26 to 62, and whole true; whole false for
// any other count. The remainders of the last whole count are in kept (and
// the new ones are left there): a count one above it takes no division. The
// columns come back by value, in registers: read from memory, where the
// callee stores them one by one, a caller's wider load of two of them at
// once would wait for both stores to finish, once a line.
struct CycleColumns {
    int physical = 0, sensitivity = 0, intellectual = 0;
    bool whole = false;
};
CycleColumns lineDayColumns(float days, CycleRemainders& kept);

// The remainder tables behind lineDayColumns: the column of each remainder
// of a whole count by the period, for the three periods.
struct RemainderColumns {
    const std::uint8_t* physical;
    const std::uint8_t* sensitivity;
    const std::uint8_t* intellectual;
};
RemainderColumns remainderColumns();

// The same column worked out from the sine, for every day count and period;
// the remainder tables behind cyclePosition and lineDayColumns hold its
// columns for the three periods.
float cyclePhaseColumn(float days, float period);
