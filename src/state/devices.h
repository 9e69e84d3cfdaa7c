// The records of function pointers behind the console and the printer
// channel: the display, the keyboard and the printer device. The platform
// fills them with the real devices, the tests with their own.
#pragma once
#include <cstddef>

#include "state/program_error.h"
#include "state/screen_model.h"
#include "state/text.h"

// Every hook may be null. The hooks are called before the model changes, so
// that a display sees the rows as they were.
struct Display {
    void* context = nullptr;
    // Rows 1..24 are about to move up by one; row 1 is lost.
    void (*rowsScrolling)(void* context, const ScreenModel& screen) = nullptr;
    // The whole screen is about to be blanked.
    void (*screenClearing)(void* context, const ScreenModel& screen) = nullptr;
    // Show the model as it is now (the program is about to wait).
    void (*present)(void* context, const ScreenModel& screen) = nullptr;
    // Sound the bell.
    void (*bell)(void* context) = nullptr;
    // False when standard output is not a terminal (no one to answer a prompt
    // of the fatal report).
    bool interactive = true;
};

// The real keyboard, redirected input, or a scripted keyboard in tests.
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

// The device behind the printer channel "LPT1": the real printer device, or a
// test device.
struct PrinterDevice {
    void* context = nullptr;
    // Opens the device: 0, or the ErrorNumber that the failure maps to.
    ErrorNumber (*open)(void* context) = nullptr;
    // Hands size bytes to the device. Returns how many it accepted; when that
    // is fewer than size, *failure is the ErrorNumber of the failure (0 when
    // the device took only part of them without reporting any failure).
    std::size_t (*write)(void* context, const char* data, std::size_t size,
                         ErrorNumber* failure) = nullptr;
    void (*close)(void* context) = nullptr;
};
