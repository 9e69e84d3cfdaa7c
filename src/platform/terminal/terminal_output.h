// Bytes to the terminal (or to standard error), written whole whatever the
// descriptor takes at a time, and the program's notes on standard error.
#pragma once
#include <cstddef>
#include <string>

// Writes all bytes to fd, going on after a signal or a short write and
// waiting while a non-blocking descriptor is full. A terminal that has gone
// ends the write quietly: nothing more can be shown on it.
void writeToOutput(int fd, const char* data, std::size_t size);
// Writes the note to standard error, whatever standard output is.
void writeErrorNote(const char* note);
// Writes "tripulsarium: LINE" and a line end to standard error, at once.
void writeProgramNote(const std::string& line);
