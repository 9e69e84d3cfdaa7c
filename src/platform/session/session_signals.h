// The signals as events, read from the session's signalfd: Ctrl+C is the
// Break, a stop gives the terminal back, a resize redraws, and the signals
// that end a process end the program with the terminal given back.
#pragma once
#include <csignal>

#include "platform/session/terminal_session.h"

// The signals that end the process by default and that the program reads
// from its signalfd (the real-time ones too): each gives the terminal back and
// then ends the program by that same signal. The crash signals have a
// handler of their own; SIGPIPE is ignored.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,  SIGVTALRM,
                                  SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT};

// Handles every signal waiting on the session's signalfd (the context is the
// TerminalSession); Ctrl+C throws BreakRequest, or ProgramExit while the
// terminal is too small to show the report.
void handleSessionSignals(void* context);
// At each look at the keys with the terminal not the program's: takes it
// again where the program is in the foreground; otherwise, before a wait
// for a key, stops the process group until the shell's fg (after which it
// takes it again).
void takeTerminalBack(TerminalSession& session, bool waitingForKey);
// Gives the terminal back and stops the process group; on resume takes the
// terminal again (in the foreground) and redraws.
void suspendProgram(TerminalSession& session);
