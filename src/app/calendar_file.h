// The chart's span as an iCalendar file (RFC 5545): each critical day of
// each selected cycle and each birthday an all-day event, whose UID stays
// the same when the same chart is made again, so that a calendar that
// imports it twice updates its events rather than doubling them.
#pragma once
#include <string>

#include "state/output_buffer_record.h"
#include "state/program_state.h"

// Writes the file of the request in the state (dialog values and derived
// day numbers set, calendar tables loaded; every day of the span a whole
// date of the years 1 to 9999), stamped (DTSTAMP) with timeStamp, UTC as
// YYYYMMDDTHHMMSSZ. A person named (--who) is named in each summary and
// UID, so that the charts of a family share a calendar. Lines end with CR
// LF and are folded at 75 octets.
void writeCalendarFile(ProgramState& state, const std::string& timeStamp, const std::string& person, OutputBuffer& out);

// A content line ("NAME:value") folded as RFC 5545 wants it: at most 75
// octets a line, each continuation starting with a blank; every line ends
// with CR LF.
std::string foldedLine(const std::string& line);

// A TEXT value with its backslashes, semicolons, commas and line ends
// escaped.
std::string escapedText(const std::string& text);
