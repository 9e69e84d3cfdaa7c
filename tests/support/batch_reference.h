// Reference writers of the batch chart's CSV and JSON for the tests: every
// value of every day worked out on its own, from the row state as
// nextChartRow steps it, with cyclePosition, cycleValue and isCriticalDay,
// no table made and no text kept from line to line. What the program's
// writers must give, byte for byte.
#pragma once
#include <cstdint>
#include <string>

#include "state/program_state.h"

// The CSV and JSON of the request in the state (set as for writeCsvChart),
// whole, or with at most mostLines day lines.
std::string referenceCsvChart(ProgramState& state, std::uint64_t mostLines = UINT64_MAX);
std::string referenceJsonChart(ProgramState& state, std::uint64_t mostLines = UINT64_MAX);
