// The signals as events: Ctrl+C is the Break; SIGTERM, SIGHUP, SIGQUIT and
// every other signal whose default ends the process give the terminal back
// and end the program by the same signal; Ctrl+Z stops
// with the terminal given back and redraws on resume; a resize redraws.
#include "platform/session/session_signals.h"

#include <csignal>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include "platform/events/default_action.h"
#include "platform/session/transcript_output.h"
#include "platform/streams/standard_output.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_modes.h"
#include "state/program_error.h"

namespace {

// The rows still on the screen go into the transcript as its last page, as
// at a normal end, so that a file cut short by a signal still holds what the
// program last showed; what a write interrupted by the signal still held
// goes first. A failed write changes nothing: the signal ends it.
void endTranscriptBySignal(TerminalSession& session) {
    if (!session.transcriptInUse || session.model == nullptr) return;
    try {
        writeHeldTranscript(session);
        if (session.transcriptAhead == TerminalSession::TranscriptAhead::PAGE) {
            flushTranscript(session.transcript);
            return;
        }
        ScreenModel left = *session.model;
        if (session.transcriptAhead == TerminalSession::TranscriptAhead::LEAVING_ROW) scrollScreenModel(left);
        endTranscript(session.transcript, left);
    } catch (const OutputFailed&) {
    }
}

[[noreturn]] void endBySignal(TerminalSession& session, int signalNumber) {
    session.endingBySignal = true;
    if (void (*hook)(void*) = session.beforeSignalEnd) {
        session.beforeSignalEnd = nullptr;
        hook(session.beforeSignalEndContext);
    }
    endTranscriptBySignal(session);
    giveBackTerminal(session);
    disarmCrashRestore();
    endByDefaultAction(signalNumber);
}

void resume(TerminalSession& session) {
    enterTerminalModes(session.modes);
    if (session.outputIsTerminal) redrawTerminal(session.screen);
}

// Continued after a stop: in the foreground the terminal is the program's
// again (the shell may have reset its modes meanwhile); continued in the
// background (bg) it is left to the shell until the program next waits for
// a key (takeTerminalBack).
void continueAfterStop(TerminalSession& session, bool hadTerminal) {
    if (!hadTerminal || !inForeground(session.modes)) return;
    session.modes.active = false;
    resume(session);
}

bool continuePending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

// Stops as job-control programs do: the stop signal to its default,
// unblocked, sent to the whole process group, so that a shell that started
// the program without exec stops with it and the job stops as one. A
// SIGCONT already pending means the job was continued meanwhile (a stop
// signal that comes later discards it): then there is nothing to stop for.
// False where no continue followed: the kernel discards the stop of an
// orphaned process group, which no shell can continue.
bool stopProcessGroup(int stopSignal) {
    if (continuePending()) return true;
    signal(stopSignal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, stopSignal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    kill(0, stopSignal);
    sigprocmask(SIG_BLOCK, &only, nullptr);
    return continuePending();
}

}  // namespace

void giveBackTerminal(TerminalSession& session) {
    if (session.outputIsTerminal) {
        restoreTerminal(session.screen);
    } else {
        flushTranscript(session.transcript);
        leaveTerminalModes(session.modes);
    }
}

void suspendProgram(TerminalSession& session) {
    bool hadTerminal = session.modes.active || session.outputIsTerminal;
    giveBackTerminal(session);
    stopProcessGroup(SIGTSTP);
    // The SIGCONT that continued the program is pending on the signalfd.
    session.resumedBySelf = true;
    continueAfterStop(session, hadTerminal);
}

void takeTerminalBack(TerminalSession& session, bool waitingForKey) {
    if (terminalIsOurs(session.modes)) return;
    // Brought to the foreground while it ran (fg of a running job sends no
    // SIGCONT): nothing tells the program but the terminal's own owner.
    if (!inForeground(session.modes)) {
        if (!waitingForKey) return;  // output goes on, and is not drawn
        // In the background with a key to wait for: stop as a read of the
        // terminal would stop it, so that the shell shows the job stopped
        // and its fg continues it. An orphaned process group cannot be
        // stopped or brought back: its terminal input has ended, as a read
        // there would say (EIO).
        if (!stopProcessGroup(SIGTTIN)) {
            session.keyboard.input.ended = true;
            return;
        }
        session.resumedBySelf = true;
    }
    continueAfterStop(session, true);
}

namespace {

// Marks the session as handling its signals for as long as it lives.
struct SignalHandling {
    TerminalSession& session;
    bool outer = !session.handlingSignals;
    explicit SignalHandling(TerminalSession& handled) : session(handled) { session.handlingSignals = true; }
    ~SignalHandling() {
        if (outer) session.handlingSignals = false;
    }
};

}  // namespace

void handleSessionSignals(void* context) {
    auto& session = *static_cast<TerminalSession*>(context);
    SignalHandling handling(session);
    bool breakRequested = false;
    signalfd_siginfo info{};
    while (read(session.signals.fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        int signalNumber = static_cast<int>(info.ssi_signo);
        switch (signalNumber) {
            case SIGINT: breakRequested = true; break;
            case SIGTSTP: suspendProgram(session); break;
            case SIGCONT:
                // Continued after a stop that was not ours (SIGSTOP, SIGTTOU),
                // or brought to the foreground after our own stop and a bg
                // (the SIGCONTs of bg and fg may have come as one).
                if (!session.resumedBySelf || !session.modes.active) continueAfterStop(session, true);
                session.resumedBySelf = false;
                break;
            case SIGWINCH:
                // In the background the shell has the terminal; fg redraws.
                if (session.outputIsTerminal && terminalIsOurs(session.modes)) redrawTerminal(session.screen);
                break;
            default:
                // Every other signal read here ends the process by default.
                endBySignal(session, signalNumber);
        }
    }
    if (breakRequested) {
        // Under 80 x 25 the report and its "Hit any key" could not be seen:
        // the program ends at once.
        if (session.screen.tooSmall) throw ProgramExit{EXIT_AFTER_BREAK};
        throw BreakRequest{};
    }
}
