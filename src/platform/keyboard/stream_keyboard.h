// The keyboard for standard input that is not a terminal: each byte is a key
// press. A byte is its code; LF and CR LF are Enter (13); NUL and the byte
// after it are an extended key (code 0 plus that scan code). Input that ends
// while the program waits for a key raises InputEnded.
#pragma once
#include <cstdint>
#include <deque>

#include "console/character_text.h"
#include "platform/events/signal_events.h"
#include "platform/events/wait_clock.h"
#include "platform/keyboard/key_queue.h"
#include "state/devices.h"

struct StreamKeyParser {
    bool afterCarriageReturn = false;
    bool afterNul = false;
};

void parseStreamBytes(StreamKeyParser& parser, const char* data, std::size_t size, std::deque<Text>& keys);

struct StreamKeyboard {
    int inputFd = 0;
    SignalEvents signals;
    StreamKeyParser parser;
    KeyQueue input;
    EventLooks eventLooks;  // the looks at the signals during long output
};

Keyboard streamKeyboard(StreamKeyboard& stream);
