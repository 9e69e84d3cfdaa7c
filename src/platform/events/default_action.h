// Ending the process by a signal as that signal's default action would, and
// the signals whose default action ends it.
#pragma once
#include <csignal>

// The signals that end the process by default and that the program reads
// from its signalfd (the real-time ones too): each gives the terminal back and
// then ends the program by that same signal. The crash signals have a
// handler of their own; SIGPIPE is ignored.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,  SIGVTALRM,
                                  SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT};
// The signals of a fault in the program itself, which no signalfd can wait
// for: a handler puts right what must be, then the signal ends the process.
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};

// Adds ENDING_SIGNALS and the real-time signals to set.
void addEndingSignals(sigset_t& set);

// Sets the signal to its default action, unblocks it and raises it: the
// process ends by it (as its parent sees), even where the signal was held
// for a signal descriptor or ignored by whoever started the program.
[[noreturn]] void endByDefaultAction(int signalNumber);
