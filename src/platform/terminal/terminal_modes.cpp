// The terminal's modes while the program runs, and giving the terminal back
// on every way out, a crash included.
#include "platform/terminal/terminal_modes.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

#include "platform/terminal/terminal_output.h"

namespace {

// What a crash handler needs, reachable from a signal handler.
char crashRestoreBytes[512];
volatile sig_atomic_t crashRestoreLength = 0;
volatile sig_atomic_t crashRestoreArmed = 0;
int crashOutputFd = -1;
int crashModesFd = -1;
termios crashModes{};

void crashHandler(int signalNumber) {
    if (crashRestoreArmed) {
        if (crashOutputFd >= 0 && crashRestoreLength > 0) {
            ssize_t ignored = write(crashOutputFd, crashRestoreBytes, static_cast<size_t>(crashRestoreLength));
            (void)ignored;
        }
        if (crashModesFd >= 0) tcsetattr(crashModesFd, TCSANOW, &crashModes);
    }
    // The handler was reset on entry: this ends the process the usual way.
    raise(signalNumber);
}

}  // namespace

void enterTerminalModes(TerminalSession& session) {
    if (session.modesFd < 0 || session.modesActive) return;
    termios raw = session.savedModes;
    // Keys one by one, unechoed, with Ctrl+S, Ctrl+Q, Ctrl+V and CR passed on
    // as keys; Ctrl+C, Ctrl+Z and Ctrl+\ stay signals. NOFLSH keeps a Ctrl+C
    // from cutting an escape sequence that is on its way to the terminal.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Ctrl+Z read as a byte from the terminal the keys come from.
    session.suspendCharacter = -1;
    if (session.inputIsTerminal && session.modesFd == session.inputFd && raw.c_cc[VSUSP] != _POSIX_VDISABLE) {
        session.suspendCharacter = raw.c_cc[VSUSP];
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    }
    // The screen goes out as it is sent: the renderer writes its own carriage
    // returns, and the kernel need not look at every byte for line feeds.
    if (session.outputIsTerminal) raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(session.modesFd, TCSADRAIN, &raw);
    session.modesActive = true;
    if (session.outputIsTerminal) {
        const std::string& keypadOn = session.renderer.strings.keypadOn;
        writeToOutput(session.outputFd, keypadOn.data(), keypadOn.size());
    }
    crashRestoreArmed = 1;
}

bool inForeground(const TerminalSession& session) {
    if (session.modesFd < 0) return true;
    pid_t foreground = tcgetpgrp(session.modesFd);
    return foreground < 0 || foreground == getpgrp();
}

bool terminalIsOurs(const TerminalSession& session) {
    return session.modesFd < 0 || (session.modesActive && inForeground(session));
}

void leaveTerminalModes(TerminalSession& session) {
    if (!session.modesActive) return;
    tcsetattr(session.modesFd, TCSADRAIN, &session.savedModes);
    session.modesActive = false;
}

void updateRestoreBytes(TerminalSession& session, int cursorRow) {
    std::string bytes;
    if (session.outputIsTerminal) {
        bytes = terminalEndingBytes(session.renderer.strings, session.terminalRows, cursorRow);
    }
    crashRestoreLength = 0;
    std::size_t length = bytes.size() < sizeof crashRestoreBytes ? bytes.size() : 0;
    std::memcpy(crashRestoreBytes, bytes.data(), length);
    crashOutputFd = session.outputFd;
    crashModesFd = session.modesFd;
    crashModes = session.savedModes;
    crashRestoreLength = static_cast<sig_atomic_t>(length);
}

void restoreTerminal(TerminalSession& session) {
    if (!session.modesActive) return;
    if (session.outputIsTerminal) {
        flushRenderer(session.renderer);
        int row = session.tooSmall ? session.noticeEndRow : lastUsedRow(session.renderer);
        std::string bytes = terminalEndingBytes(session.renderer.strings, session.terminalRows, row);
        writeToOutput(session.outputFd, bytes.data(), bytes.size());
    }
    leaveTerminalModes(session);
}

void giveBackTerminal(TerminalSession& session) {
    if (session.outputIsTerminal) {
        restoreTerminal(session);
    } else {
        flushTranscript(session.transcript);
        leaveTerminalModes(session);
    }
}

void installCrashHandlers() {
    struct sigaction action {};
    action.sa_handler = crashHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int signalNumber : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP}) {
        sigaction(signalNumber, &action, nullptr);
    }
}

void disarmCrashRestore() { crashRestoreArmed = 0; }
