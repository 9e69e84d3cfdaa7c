/*
 * Computes a birthday's age from calendar years alone.
 */
#include "chart/chart_rows.h"

#include <cmath>

// Unsigned: 1990 and 2000 give 10 either way round.
float birthdayAgeIn(const ProgramState& state, float rowYear) { return std::fabs(rowYear - state.birthYear); }
