// The terminal's terminfo description through libtinfo, kept behind plain
// functions because term.h defines a macro for every capability name.
#pragma once
#include <string>

// Loads the description of $TERM for the terminal on fd; false when none.
bool loadTerminfo(int fd);
// A string capability, or the empty string when the terminal has none.
std::string terminfoString(const char* name);
// A boolean capability.
bool terminfoFlag(const char* name);
// A parameterised string (terminfo syntax) with two numbers filled in.
std::string terminfoFormat(const std::string& pattern, int first, int second);
