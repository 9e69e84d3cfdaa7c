// The terminal's modes while the program runs, whether the terminal is the
// program's, and the terminal given back after a crash.
#pragma once
#include <string>
#include <termios.h>

// The terminal whose modes the program sets, and what it is to the program.
struct TerminalModes {
    int fd = -1;  // -1 when neither stream is a terminal
    termios saved{};
    bool active = false;
    // The keys are read from it (standard input is this terminal).
    bool keysFromIt = false;
    // The screen is drawn on it: its descriptor, -1 when it is not.
    int screenFd = -1;
    // Sent as the modes are entered, where the screen is drawn on it.
    std::string keypadOn;
    // The terminal's suspend character (Ctrl+Z), -1 when it has none. While
    // the program has the terminal it comes as a byte, not as SIGTSTP, so
    // that the program and a shell that started it without exec stop
    // together, after the terminal is given back, not before.
    int suspendCharacter = -1;
};

void enterTerminalModes(TerminalModes& modes);
void leaveTerminalModes(TerminalModes& modes);
// Whether the program's process group has the terminal; true without one.
bool inForeground(const TerminalModes& modes);
// Whether the terminal is the program's to read and draw on: in its modes,
// and the program in the foreground (after bg it is the shell's until fg).
bool terminalIsOurs(const TerminalModes& modes);
// Keeps, for a crash handler, the bytes that give the screen back and the
// modes to restore.
void keepCrashRestore(const TerminalModes& modes, const std::string& bytes);
void installCrashHandlers();
void disarmCrashRestore();
