// The Display record of a real terminal: the renderer writing to it, the
// notice for a terminal under 80 x 25, redraws after a resize.
#pragma once
#include <cstdint>

#include "platform/events/signal_events.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_renderer.h"
#include "state/devices.h"

// A terminal as the program's screen.
struct TerminalScreen {
    // The terminal's modes; the screen is drawn on modes->screenFd.
    TerminalModes* modes = nullptr;
    TerminalRenderer renderer;
    int rows = SCREEN_ROWS;
    int columns = SCREEN_COLUMNS;
    bool tooSmall = false;
    int noticeEndRow = 1;           // the last row of the notice for a small terminal
    std::int64_t lastDrawnAt = -1;  // monotonic ms of the renderer's last write, -1 before it
    // The model that a redraw shows; null before the program has one.
    const ScreenModel* model = nullptr;
    // Looked at once a long chart has sent a buffer full, so that Ctrl+C
    // stops it.
    SignalEvents signals;
};

Display terminalDisplay(TerminalScreen& screen);
// Reads the terminal size and redraws everything from the model, or shows
// the notice when the terminal is too small.
void redrawTerminal(TerminalScreen& screen);
// Keeps the bytes that give the terminal back with the cursor below row
// cursorRow, for a crash handler.
void updateRestoreBytes(TerminalScreen& screen, int cursorRow);
// Sends the bytes that give the terminal back and restores its modes (the
// end, a stop, a signal).
void restoreTerminal(TerminalScreen& screen);
