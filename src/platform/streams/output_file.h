// Where a batch chart goes: the file of -o in place of standard output, and
// the refusal of a PNG or PDF for a terminal.
#pragma once
#include <string>

constexpr int EXIT_CANNOT_CREATE = 73;  // EX_CANTCREAT

// Opens the file (created, or emptied) as standard output when a path is
// given; refuses a binary chart whose output would be a terminal. Returns 0,
// or the exit status after one line on standard error: 73 for a file that
// cannot be created, 2 for the terminal, nothing written either way.
int directBatchOutput(const std::string& path, bool binary, const char* formatName);
