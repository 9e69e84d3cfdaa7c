// The chart of the command line, written without the screen: the printed
// listing as text, or the CSV, JSON or iCalendar file of the same days; or
// the listing printed.
#pragma once
#include "app/batch_formats.h"
#include "app/command_line.h"
#include "state/program_state.h"

// Fills the state from the request as the dialog would: the calendar tables,
// the dates and their day numbers, the days and the cycles.
void storeBatchRequest(ProgramState& state, const BatchRequest& request);

// Fills the state from the request as the dialog would and writes the chart
// in the request's format into the buffer.
void writeBatchChart(ProgramState& state, const BatchRequest& request, OutputBuffer& out);

// Fills the state as writeBatchChart does and prints the listing on the
// state's printer, byte for byte as option 2 prints it. Nobody answers an
// operator message: a printer failure gives the listing up (a spooler job
// is cancelled) and ends with ProgramExit, its status the error's number.
void printBatchChart(ProgramState& state, const BatchRequest& request);
