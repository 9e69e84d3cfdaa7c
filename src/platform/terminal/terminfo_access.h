// The terminal's terminfo description through libtinfo, kept behind plain
// functions because term.h defines a macro for every capability name.
#pragma once
#include <string>

// Loads the description of the named terminal type ($TERM when name is null)
// for the terminal on fd; false when there is none.
bool loadTerminfo(const char* name, int fd);
// A string capability, or the empty string when the terminal has none.
std::string terminfoString(const char* name);
// A boolean capability.
bool terminfoFlag(const char* name);
// A numeric capability, or -1 when the terminal has none.
int terminfoNumber(const char* name);
// The bytes that a capability's text stands for on the loaded terminal: its
// padding ($<5>) turned into what tputs sends for it (pad characters, or
// nothing where none are needed), so that no "$<" ever reaches the screen.
std::string terminfoOutput(const std::string& text);
// A parameterised string (terminfo syntax) with two numbers filled in, as
// bytes for the terminal (padding applied as by terminfoOutput).
std::string terminfoFormat(const std::string& pattern, int first, int second);
// A built-in ECMA-48 form filled in without the library, for when it cannot
// be opened: only %i, %p1%d and %p2%d are known; empty for anything else.
std::string ecmaPatternText(const std::string& pattern, int first, int second);
