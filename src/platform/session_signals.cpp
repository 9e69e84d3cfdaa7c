// The signals as events: Ctrl+C is the Break; SIGTERM, SIGHUP, SIGQUIT and
// every other signal whose default ends the process give the terminal back
// and end the program by the same signal; Ctrl+Z stops
// with the terminal given back and redraws on resume; a resize redraws.
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/terminal_session.h"
#include "state/program_error.h"

namespace {

[[noreturn]] void endBySignal(TerminalSession& session, int signalNumber) {
    giveBackTerminal(session);
    disarmCrashRestore();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + signalNumber);  // not reached: the signal ends the process
}

void resume(TerminalSession& session) {
    enterTerminalModes(session);
    if (session.outputIsTerminal) redrawTerminal(session);
}

void suspend(TerminalSession& session) {
    bool hadModes = session.modesActive;
    giveBackTerminal(session);
    // Stop by the default action of SIGTSTP, so that the shell sees a job
    // stopped from the terminal; the process goes on here when continued.
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    sigprocmask(SIG_BLOCK, &only, nullptr);
    if (hadModes || session.outputIsTerminal) {
        resume(session);
        session.resumedBySelf = true;
    }
}

}  // namespace

void handleSessionSignals(void* context) {
    auto& session = *static_cast<TerminalSession*>(context);
    bool breakRequested = false;
    signalfd_siginfo info{};
    while (read(session.signals.fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        int signalNumber = static_cast<int>(info.ssi_signo);
        switch (signalNumber) {
            case SIGINT:
                breakRequested = true;
                break;
            case SIGTSTP:
                suspend(session);
                break;
            case SIGCONT:
                // Continued after a stop that was not ours (SIGSTOP): the
                // shell may have reset the terminal meanwhile.
                if (session.resumedBySelf) {
                    session.resumedBySelf = false;
                } else {
                    session.modesActive = false;
                    resume(session);
                }
                break;
            case SIGWINCH:
                if (session.outputIsTerminal) redrawTerminal(session);
                break;
            default:
                // Every other signal read here ends the process by default.
                endBySignal(session, signalNumber);
        }
    }
    if (breakRequested) {
        // Under 80 x 25 the report and its "Hit any key" could not be seen:
        // the program ends at once.
        if (session.tooSmall) throw ProgramExit{EXIT_AFTER_BREAK};
        throw BreakRequest{};
    }
}
