// The wait while the terminal is under 80 x 25.
#pragma once
#include "platform/session/terminal_session.h"

// While the terminal is under 80 x 25 nothing of the screen can be seen:
// waits for it to grow, serving the signals (Ctrl+C then ends the program at
// once) and dropping what is typed, as nobody can see what it would do.
void waitForLargeEnoughTerminal(TerminalSession& session);
