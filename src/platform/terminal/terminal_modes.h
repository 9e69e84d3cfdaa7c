// The terminal's modes while the program runs, whether the terminal is the
// program's, and giving the terminal back on every way out, a crash included.
#pragma once
#include "platform/session/terminal_session.h"

void enterTerminalModes(TerminalSession& session);
void leaveTerminalModes(TerminalSession& session);
// Whether the program's process group has the terminal; true without one.
bool inForeground(const TerminalSession& session);
// Whether the terminal is the program's to read and draw on: in its modes,
// and the program in the foreground (after bg it is the shell's until fg).
bool terminalIsOurs(const TerminalSession& session);
// Computes the bytes that give the terminal back (kept for a crash handler).
void updateRestoreBytes(TerminalSession& session, int cursorRow);
// Sends the restore bytes and restores the modes (the end, a stop, a signal).
void restoreTerminal(TerminalSession& session);
// Every way out but a crash (the end, a stop, an ending signal): the terminal
// restored, or the transcript flushed and the modes left.
void giveBackTerminal(TerminalSession& session);
void installCrashHandlers();
void disarmCrashRestore();
