// The signals as events: Ctrl+C is the Break; SIGTERM, SIGHUP, SIGQUIT and
// every other signal whose default ends the process give the terminal back
// and end the program by the same signal; Ctrl+Z stops
// with the terminal given back and redraws on resume; a resize redraws.
#include "platform/session/session_signals.h"

#include <csignal>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include "platform/streams/standard_output.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_modes.h"
#include "state/program_error.h"

namespace {

// The rows still on the screen go into the transcript as its last page, as
// at a normal end, so that a file cut short by a signal still holds what the
// program last showed. A failed write changes nothing: the signal ends it.
void endTranscriptBySignal(TerminalSession& session) {
    if (!session.transcriptInUse || session.screen == nullptr) return;
    ScreenModel left = *session.screen;
    if (session.transcriptRowWritten) scrollScreenModel(left);
    try {
        endTranscript(session.transcript, left);
    } catch (const OutputFailed&) {
    }
}

[[noreturn]] void endBySignal(TerminalSession& session, int signalNumber) {
    if (void (*hook)(void*) = session.beforeSignalEnd) {
        session.beforeSignalEnd = nullptr;
        hook(session.beforeSignalEndContext);
    }
    endTranscriptBySignal(session);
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

// Whether the program's process group has the terminal; true without one.
bool inForeground(const TerminalSession& session) {
    if (session.modesFd < 0) return true;
    pid_t foreground = tcgetpgrp(session.modesFd);
    return foreground < 0 || foreground == getpgrp();
}

// Continued after a stop: in the foreground the terminal is the program's
// again (the shell may have reset its modes meanwhile); continued in the
// background (bg) it is left to the shell, and the SIGCONT of the fg that
// follows the stop on the first read takes it back.
void continueAfterStop(TerminalSession& session, bool hadTerminal) {
    if (!hadTerminal || !inForeground(session)) return;
    session.modesActive = false;
    resume(session);
}

bool continuePending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

}  // namespace

void suspendProgram(TerminalSession& session) {
    bool hadTerminal = session.modesActive || session.outputIsTerminal;
    giveBackTerminal(session);
    // Stop as job-control programs do: SIGTSTP to its default, unblocked,
    // sent to the whole process group, so that a shell that started the
    // program without exec stops with it and the job stops as one. A
    // SIGCONT already pending means the job was continued while the
    // terminal was being given back (a stop signal that comes later discards
    // it): then there is nothing left to stop for.
    if (!continuePending()) {
        signal(SIGTSTP, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        kill(0, SIGTSTP);
        sigprocmask(SIG_BLOCK, &only, nullptr);
    }
    // The SIGCONT that continued the program is pending on the signalfd.
    session.resumedBySelf = true;
    continueAfterStop(session, hadTerminal);
}

void handleSessionSignals(void* context) {
    auto& session = *static_cast<TerminalSession*>(context);
    bool breakRequested = false;
    signalfd_siginfo info{};
    while (read(session.signals.fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        int signalNumber = static_cast<int>(info.ssi_signo);
        switch (signalNumber) {
            case SIGINT: breakRequested = true; break;
            case SIGTSTP: suspendProgram(session); break;
            case SIGCONT:
                // Continued after a stop that was not ours (SIGSTOP, SIGTTIN).
                if (session.resumedBySelf) {
                    session.resumedBySelf = false;
                } else {
                    continueAfterStop(session, true);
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
