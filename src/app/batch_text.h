// The batch chart's text format: the printed listing's lines with LF line
// ends, without the form feed line.
#pragma once
#include "state/output_buffer_record.h"
#include "state/program_state.h"

// The listing of the request in the state (set as for writeCsvChart): the
// legend, the header and the day lines, composed in the text layout.
void writeTextChart(ProgramState& state, OutputBuffer& out);
