// The record of function pointers through which keys arrive: the real
// keyboard, redirected input, or a scripted keyboard in tests.
#pragma once
#include "console/text.h"

struct Keyboard {
    void* context = nullptr;
    // Takes the next key press without waiting: true and the key's text (one
    // code, or code 0 plus a scan code), or false when none is waiting.
    bool (*takeKey)(void* context, Text& key) = nullptr;
    // Blocks in the kernel until takeKey would give a key. Throws InputEnded
    // when redirected input has ended, BreakRequest on Ctrl+C.
    void (*waitForKey)(void* context) = nullptr;
    // Handles pending events (signals, resizes) without waiting; throws
    // BreakRequest on Ctrl+C. May be null.
    void (*serviceEvents)(void* context) = nullptr;
    // Waits the given time, then drops every key typed so far. May be null.
    void (*discardTypedKeys)(void* context, int pauseMilliseconds) = nullptr;
};
