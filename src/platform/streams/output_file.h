// Where a batch chart goes: the file of -o in place of standard output
// ("-" is standard output itself), and the refusal of a PNG or PDF for a
// terminal. A regular file (or one still to be made) is written beside
// itself under a temporary name and replaced only by a complete chart; a
// symbolic link in a folder that everybody may write is followed only where
// a printer file target's would be.
#pragma once
#include <string>

constexpr int EXIT_CANNOT_CREATE = 73;  // EX_CANTCREAT

// Opens the output as standard output when a path is given; refuses a
// binary chart whose output would be a terminal. Returns 0, or the exit
// status after one line on standard error: 73 for a file that cannot be
// created, 2 for the terminal, nothing written either way.
int directBatchOutput(const std::string& path, bool binary, const char* formatName);

// After the chart, with the status it ended with: on 0 the complete file
// takes the target's place (73 after a line on standard error when it
// cannot, 74 when it cannot be written to its end); on any other status the
// target stays as it was. Returns the program's status.
int finishBatchOutput(int status);
