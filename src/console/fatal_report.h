// The end of the program on an error that nobody handles, and on Break.
#pragma once
#include "console/console_operations.h"
#include "state/program_error.h"

// Writes the message of the number with a suffix naming where it happened,
// "Hit any key to return to system", waits for a key (not when output is
// redirected) and throws ProgramExit with the number as the exit status.
[[noreturn]] void reportFatalError(ConsoleServices& console, ErrorNumber number, const char* where);

// Ctrl+C: "*Break*" at the cursor, then the same ending; exit status 130.
[[noreturn]] void reportBreak(ConsoleServices& console);
