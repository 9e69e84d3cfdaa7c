#include "platform/events/pending_signals.h"

#include <signal.h>

bool endingSignalPending() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    // A suspend, a continue or a new window size is served once the wait
    // is over; cutting the wait short would break off what it waits for.
    for (int number = 1; number < NSIG; ++number) {
        if (number == SIGTSTP || number == SIGCONT || number == SIGWINCH) continue;
        if (sigismember(&pending, number) == 1) return true;
    }
    return false;
}
