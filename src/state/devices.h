// The three device records: the display and the keyboard behind the console,
// the printer device behind the printer channel. Each is a context pointer
// and hooks that receive it; the platform fills them with the real devices,
// tests/support/ with its own, both with designated initializers. A hook left
// null means what its comment says.
#pragma once
#include <cstddef>

#include "state/program_error.h"
#include "state/screen_model.h"
#include "state/text.h"

// Whether a terminal shows the chart's cycle letters in colour: auto where it
// has colours (and NO_COLOR is not set), always, or never.
enum class ColourChoice { Auto, Always, Never };

// The real terminal, a transcript, or a test. The hooks are called before the
// model changes, so that a display sees the rows as they were.
struct Display {
    void* context = nullptr;
    // Rows 1..24 are about to move up by one; row 1 is lost. Null: nothing.
    void (*rowsScrolling)(void* context, const ScreenModel& screen) = nullptr;
    // The whole screen is about to be blanked. Null: nothing.
    void (*screenClearing)(void* context, const ScreenModel& screen) = nullptr;
    // Show the model as it is now (the program is about to wait). Null:
    // nothing.
    void (*present)(void* context, const ScreenModel& screen) = nullptr;
    // Sound the bell. Null: no sound.
    void (*bell)(void* context) = nullptr;
    // A display that writes each row to an output as it scrolls off (a
    // transcript) lets a long chart compose those rows there itself.
    // beginDirectRows gives room for `room` bytes of rows in the output's
    // form (a row's characters up to its last non-blank, then LF), or null
    // when it has none; endDirectRows takes the end of the rows written
    // there, which have scrolled off. Nothing else reaches the display in
    // between; only beginDirectRows throws, what writing the output throws,
    // and before it gives any room. Null: rows go through the screen model.
    char* (*beginDirectRows)(void* context, std::size_t room) = nullptr;
    void (*endDirectRows)(void* context, const char* end) = nullptr;
    // False when standard output is not a terminal (no one to answer a prompt
    // of the fatal report).
    bool interactive = true;
};

// The real keyboard, redirected input, or a scripted keyboard in tests.
struct Keyboard {
    void* context = nullptr;
    // Takes the next key press without waiting: true and the key's text (one
    // code, or code 0 plus a scan code), or false when none is waiting. Null:
    // no key ever.
    bool (*takeKey)(void* context, Text& key) = nullptr;
    // Blocks in the kernel until takeKey would give a key. Throws InputEnded
    // when redirected input has ended, BreakRequest on Ctrl+C. Null: input
    // has ended.
    void (*waitForKey)(void* context) = nullptr;
    // Handles pending events (signals, resizes) without waiting; throws
    // BreakRequest on Ctrl+C. Null: nothing.
    void (*serviceEvents)(void* context) = nullptr;
    // Waits the given time, then drops every key typed so far. Null: nothing.
    void (*discardTypedKeys)(void* context, int pauseMilliseconds) = nullptr;
};

// How long one output step (or any call made for it, such as a question to a
// print spooler) may wait for a printer that takes or answers nothing
// before it fails as timed out (24).
constexpr int PRINTER_STEP_DEADLINE_MILLISECONDS = 10000;

// The device behind the printer channel "LPT1": the real printer device, or a
// test device. The channel opens it for a listing, hands it each output step
// and closes it at the end; what the device does with the bytes (a port, a
// spooler's job) is its own affair.
struct PrinterDevice {
    void* context = nullptr;
    // Opens the device for one listing: 0, or the ErrorNumber that the
    // failure maps to. The title names the listing where a print spooler
    // shows its jobs; a plain device ignores it. Null: no printer
    // (ProgramError 68).
    ErrorNumber (*open)(void* context, const Text& title) = nullptr;
    // Hands the size bytes of one output step (or of one item written outside
    // a step) to the device. Returns how many it accepted; when that is fewer than size, *failure is the ErrorNumber
    // of the failure (0 when the device took only part of them without
    // reporting any failure). Must not be null on an open device.
    std::size_t (*writeStep)(void* context, const char* data, std::size_t size, ErrorNumber* failure) = nullptr;
    // Ends the listing; sends nothing more. The device is closed either way;
    // returns 0, or the ErrorNumber of a failure that may have cost the
    // listing what was sent (a spooler that refused the finished document, a
    // file whose last bytes could not be stored). Null: nothing.
    ErrorNumber (*close)(void* context) = nullptr;
    // Closes a listing that will never be finished (Break, a fatal error), so
    // that no half listing comes out later. Null: the same as close.
    void (*cancel)(void* context) = nullptr;
};
