// Starting and stopping the platform: fills the console's display and
// keyboard for the terminal or the redirected streams, and gives everything
// back at the end.
#pragma once
#include "console/console_operations.h"
#include "platform/events/signal_events.h"

// Called once before the program runs; the choice says whether the screen
// chart's letters are coloured on a terminal. False when the terminal says it
// cannot show the full screen: a line on standard error has said so, and
// nothing of the terminal was changed.
bool startPlatform(ConsoleServices& console, ColourChoice colour);
// Called once after it: the transcript's last page, or the terminal restored
// with the cursor on a new line below the screen.
// A failed write of the transcript (here or while the program ran) throws
// OutputFailed, after the terminal is given back.
void stopPlatform(ConsoleServices& console);
// True when the program ended because redirected input (or the terminal) ran
// out while it waited for a key.
bool platformInputEnded();
// The session's signals, for a wait outside the keyboard (the printer's)
// that must end on Ctrl+C at once. Valid after startPlatform.
SignalEvents platformSignals();
// The hook is called once when SIGTERM, SIGHUP or SIGQUIT ends the program,
// before the terminal is given back.
void setSignalEndHook(void (*hook)(void* context), void* context);

constexpr int EXIT_TERMINAL_UNSUITABLE = 1;
constexpr const char* INPUT_ENDED_NOTE = "tripulsarium: input ended while waiting for a key\n";
