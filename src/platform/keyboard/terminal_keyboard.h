// The Keyboard record of a real terminal: bytes from its input through the
// key decoder, one poll on the input and the signals.
#pragma once
#include <cstdint>

#include "platform/events/signal_events.h"
#include "platform/events/wait_clock.h"
#include "platform/keyboard/key_decoder.h"
#include "platform/keyboard/key_queue.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_modes.h"
#include "state/devices.h"

// What the keyboard asks of the program around it: the terminal taken back
// before a look at the keys (in the background this may stop the program
// until fg, or end an orphan's input), and the program stopped for Ctrl+Z.
// Null: nothing is done.
struct TerminalControl {
    void* context = nullptr;
    void (*takeBack)(void* context, bool waitingForKey) = nullptr;
    void (*suspend)(void* context) = nullptr;
};

struct TerminalKeyboard {
    int inputFd = -1;  // the terminal the keys come from; -1: they do not
    TerminalModes* modes = nullptr;
    // The screen, while it is too small to be seen: keys are dropped.
    const TerminalScreen* screen = nullptr;
    SignalEvents signals;
    TerminalControl control;
    KeyDecoder decoder;
    KeyQueue input;
    std::int64_t escapeSince = -1;  // when the pending escape bytes arrived
    EventLooks eventLooks;          // the looks at keys and signals during long output
};

Keyboard terminalKeyboard(TerminalKeyboard& keyboard);
// While the terminal is under 80 x 25 nothing of the screen can be seen:
// waits for it to grow, serving the signals (Ctrl+C then ends the program at
// once) and dropping what is typed, as nobody can see what it would do.
// Where the keys come from the terminal, it ends once they have ended.
void waitForLargeEnoughTerminal(TerminalKeyboard& keyboard);
