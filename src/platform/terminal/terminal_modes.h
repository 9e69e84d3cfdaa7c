// The terminal's modes while the program runs, and giving the terminal back
// on every way out, a crash included.
#pragma once
#include "platform/session/terminal_session.h"

void enterTerminalModes(TerminalSession& session);
void leaveTerminalModes(TerminalSession& session);
// Computes the bytes that give the terminal back (kept for a crash handler).
void updateRestoreBytes(TerminalSession& session, int cursorRow);
// Sends the restore bytes and restores the modes (the end, a stop, a signal).
void restoreTerminal(TerminalSession& session);
// Every way out but a crash (the end, a stop, an ending signal): the terminal
// restored, or the transcript flushed and the modes left.
void giveBackTerminal(TerminalSession& session);
void installCrashHandlers();
void disarmCrashRestore();
