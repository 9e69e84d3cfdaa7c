// The signals as events, read from the session's signalfd: Ctrl+C is the
// Break, a stop gives the terminal back, a resize redraws, and the signals
// that end a process end the program with the terminal given back.
#pragma once
#include "platform/session/terminal_session.h"

// Handles every signal waiting on the session's signalfd (the context is the
// TerminalSession); Ctrl+C throws BreakRequest, or ProgramExit while the
// terminal is too small to show the report.
void handleSessionSignals(void* context);
// At each look at the keys with the terminal not the program's: takes it
// again where the program is in the foreground; otherwise, before a wait
// for a key, stops the process group until the shell's fg (after which it
// takes it again).
void takeTerminalBack(TerminalSession& session, bool waitingForKey);
// Every way out but a crash (the end, a stop, an ending signal): the terminal
// restored, or the transcript flushed and the modes left.
void giveBackTerminal(TerminalSession& session);
// Gives the terminal back and stops the process group; on resume takes the
// terminal again (in the foreground) and redraws.
void suspendProgram(TerminalSession& session);
