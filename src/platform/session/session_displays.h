// The displays the session hands the console: the transcript's, looking at
// the signals now and then; the terminal's, waiting while it is too small;
// and the terminal's with the transcript beside it, for standard output
// redirected while standard input is the terminal.
#pragma once
#include "platform/session/terminal_session.h"
#include "state/devices.h"

// The transcript goes to standard output (its pipe through a descriptor of
// its own that does not block).
Display sessionTranscriptDisplay(TerminalSession& session);
Display sessionTerminalDisplay(TerminalSession& session);
// Each hook goes to the transcript first, then to the screen.
Display screenAndTranscriptDisplay(TerminalSession& session);
