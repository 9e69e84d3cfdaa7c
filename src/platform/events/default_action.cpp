/*
 * Gathers the signals that end the process, and ends it through one signal's default action.
 */
#include "platform/events/default_action.h"

#include <csignal>
#include <unistd.h>

void addEndingSignals(sigset_t& set) {
    for (int signalNumber : ENDING_SIGNALS) sigaddset(&set, signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) sigaddset(&set, signalNumber);
}

void endByDefaultAction(int signalNumber) {
    std::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    // SIG_DFL must already be set here: a pending instance is delivered as soon as it is
    // unblocked.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);  // not reached for a signal whose default ends a process
}
