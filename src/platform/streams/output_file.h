// Where a batch chart goes: the file of -o in place of standard output
// ("-" is standard output itself), and the refusal of a PNG or PDF for a
// terminal. A regular file (or one still to be made) is written beside
// itself under a temporary name and replaced only by a complete chart; a
// symbolic link in a folder that everybody may write is followed only where
// a printer file target's would be.
#pragma once
#include <functional>
#include <string>

constexpr int EXIT_CANNOT_CREATE = 73;  // EX_CANTCREAT

// Runs write with standard output directed to path when one is given, and
// returns the program's status: write's own, once its file has taken the
// target's place. Refuses a binary chart whose output would be a terminal.
// Without write having run: 73 for a file that cannot be created, 2 for the
// terminal, after one line on standard error, nothing written. After it:
// on 0 the complete file replaces the target (73 after a line when it
// cannot, 74 when it cannot be written to its end); on any other status
// the target stays as it was.
int writeBatchOutput(const std::string& path, bool binary, const char* formatName, const std::function<int()>& write);
