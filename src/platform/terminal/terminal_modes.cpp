// The terminal's modes while the program runs, and the terminal given back
// after a crash.
#include "platform/terminal/terminal_modes.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

#include "platform/events/default_action.h"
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

void enterTerminalModes(TerminalModes& modes) {
    if (modes.fd < 0 || modes.active) return;
    termios raw = modes.saved;
    // Keys one by one, unechoed, with Ctrl+S, Ctrl+Q, Ctrl+V and CR passed on
    // as keys; Ctrl+C, Ctrl+Z and Ctrl+\ stay signals. NOFLSH keeps a Ctrl+C
    // from cutting an escape sequence that is on its way to the terminal.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Ctrl+Z read as a byte from the terminal the keys come from.
    modes.suspendCharacter = -1;
    if (modes.keysFromIt && raw.c_cc[VSUSP] != _POSIX_VDISABLE) {
        modes.suspendCharacter = raw.c_cc[VSUSP];
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    }
    // The screen goes out as it is sent: the renderer writes its own carriage
    // returns, and the kernel need not look at every byte for line feeds.
    if (modes.screenFd >= 0) raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(modes.fd, TCSADRAIN, &raw);
    modes.active = true;
    if (modes.screenFd >= 0) writeToOutput(modes.screenFd, modes.keypadOn.data(), modes.keypadOn.size());
    crashRestoreArmed = 1;
}

bool inForeground(const TerminalModes& modes) {
    if (modes.fd < 0) return true;
    pid_t foreground = tcgetpgrp(modes.fd);
    return foreground < 0 || foreground == getpgrp();
}

bool terminalIsOurs(const TerminalModes& modes) { return modes.fd < 0 || (modes.active && inForeground(modes)); }

void leaveTerminalModes(TerminalModes& modes) {
    if (!modes.active) return;
    tcsetattr(modes.fd, TCSADRAIN, &modes.saved);
    modes.active = false;
}

void keepCrashRestore(const TerminalModes& modes, const std::string& bytes) {
    crashRestoreLength = 0;
    std::size_t length = bytes.size() < sizeof crashRestoreBytes ? bytes.size() : 0;
    std::memcpy(crashRestoreBytes, bytes.data(), length);
    crashOutputFd = modes.screenFd;
    crashModesFd = modes.fd;
    crashModes = modes.saved;
    crashRestoreLength = static_cast<sig_atomic_t>(length);
}

void installCrashHandlers() {
    struct sigaction action {};
    action.sa_handler = crashHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int signalNumber : CRASH_SIGNALS) sigaction(signalNumber, &action, nullptr);
}

void disarmCrashRestore() { crashRestoreArmed = 0; }
