// The batch chart's data formats, CSV (RFC 4180, with a header row) and JSON
// (one object: the request, the summary and the days), and the cycle values
// they carry beside the chart's columns.
#pragma once
#include <cstddef>
#include <string>

#include "state/output_buffer_record.h"
#include "state/program_state.h"

// The room a day line of any format asks of the output buffer, to be written
// in place.
constexpr std::size_t BATCH_LINE_ROOM = 1024;

// A date as the formats write it: ISO 8601 (1989-03-05) when month, day and
// a year of 1 to 9999 are whole, else M/D/Y in the number format's digits.
std::string dateText(float month, float day, float year);
// A cycle's value as the CSV writes it: one decimal, rounded half away from
// zero, never "-0.0"; empty for a value that is not finite.
std::string valueText(double value);
// A count of days as the CSV writes it: an integer whenever it is whole.
std::string countText(float count);

// Both write the chart of the request in the state (dialog values and derived
// day numbers set, calendar tables loaded) into the buffer, leaving the last
// bytes there for its owner to flush. A whole day count takes its cycles'
// fields from tables made for the remainders of the periods.
void writeCsvChart(ProgramState& state, OutputBuffer& out);
void writeJsonChart(ProgramState& state, OutputBuffer& out);
