// The batch chart's text format: the printed listing's lines with LF line
// ends, without the form feed line.
#pragma once
#include "app/batch_formats.h"
#include "state/program_state.h"

// The listing of the request in the state (set as for writeCsvChart): the
// legend and the header as the printer chart sends them, then each day line
// composed in place, as its output steps would write it.
void writeTextChart(ProgramState& state, OutputBuffer& out);

// The printer chart itself, on a channel whose device passes the bytes on
// without the carriage returns and the form feed line: what writeTextChart
// gives, byte for byte. The state's printer device is put back afterwards.
void writeListingAsText(ProgramState& state, OutputBuffer& out);
