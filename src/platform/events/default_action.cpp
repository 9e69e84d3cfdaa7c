#include "platform/events/default_action.h"

#include <csignal>
#include <unistd.h>

void endByDefaultAction(int signalNumber) {
    std::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);  // not reached for a signal whose default ends a process
}
