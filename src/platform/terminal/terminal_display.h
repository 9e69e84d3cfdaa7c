// The Display record of a real terminal: the renderer writing to it, the
// notice for a terminal under 80 x 25, redraws after a resize.
#pragma once
#include "platform/session/terminal_session.h"
#include "state/devices.h"

Display terminalDisplay(TerminalSession& session);
// Reads the terminal size and redraws everything from the model, or shows
// the notice when the terminal is too small.
void redrawTerminal(TerminalSession& session);
