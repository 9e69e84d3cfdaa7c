// The destination menu under the summary: key 1 for the screen, key 2 for
// the printer.
#pragma once
#include "state/program_state.h"

enum class ChartDestination { Screen, Printer };

// Writes the menu below the summary and waits for key 1 or 2; every other
// key is discarded without echo.
ChartDestination chooseDestination(ProgramState& state);
