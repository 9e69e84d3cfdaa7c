// Today at a glance: for each selected cycle on the request's first day its
// value (as the CSV of that day has it), whether it rises or falls, is at
// its peak or its low, or is critical, and the date and distance of its next
// critical day and of its next peak; a few aligned lines within 80 columns,
// or one JSON object.
#pragma once
#include "app/command_line.h"
#include "state/output_buffer_record.h"
#include "state/program_state.h"

// The days walked from the first: enough for the next peak of the longest
// cycle, which follows within its period, and the day after it.
constexpr float GLANCE_DAYS = 35;

// Writes the glance of the request (its start the day, its format text or
// json) into the buffer.
void writeTodayGlance(ProgramState& state, const BatchRequest& request, OutputBuffer& out);
