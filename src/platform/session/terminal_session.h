// The platform's session record: which of standard input and output are
// terminals, the terminal's modes, the signals read from a signalfd, and the
// state of the display and keyboard built on them. One session serves the
// whole run.
#pragma once
#include <cstdint>
#include <string>
#include <termios.h>

#include "platform/events/signal_events.h"
#include "platform/events/wait_clock.h"
#include "platform/keyboard/key_decoder.h"
#include "platform/keyboard/key_queue.h"
#include "platform/keyboard/stream_keyboard.h"
#include "platform/streams/transcript_display.h"
#include "platform/terminal/terminal_renderer.h"
#include "state/devices.h"

// The transcript's rows between two looks at the signals: a look is a system
// call, and a thousand rows take well under a millisecond, so Ctrl+C still
// stops a long chart written to a file at once.
constexpr int TRANSCRIPT_ROWS_PER_SIGNAL_CHECK = 1024;

struct TerminalSession {
    int inputFd = 0;
    int outputFd = 1;
    bool inputIsTerminal = false;
    bool outputIsTerminal = false;
    // The terminal whose modes the program sets, -1 when neither stream is one.
    int modesFd = -1;
    termios savedModes{};
    bool modesActive = false;
    SignalEvents signals;
    const ScreenModel* screen = nullptr;
    // The transcript is written (standard output is not the screen's
    // terminal); a signal that ends the program writes its last page too.
    bool transcriptInUse = false;
    // What of the model the transcript holds already while its hooks run: in
    // the row hook the leaving row (the page left is the model scrolled), in
    // the clearing hook the whole page (nothing is left).
    enum class TranscriptAhead { NOTHING, LEAVING_ROW, PAGE } transcriptAhead = TranscriptAhead::NOTHING;
    // The transcript's descriptor (standard output, or a non-blocking one of
    // its pipe), and what of a write a signal found still on its way: it
    // goes out before anything written after.
    int transcriptFd = 1;
    std::string transcriptHeld;
    // The signals are being handled (a transcript write then looks at none),
    // and the program is ending by one.
    bool handlingSignals = false;
    bool endingBySignal = false;
    // The program's end has begun: the transcript's last writes look at no
    // signal.
    bool stopping = false;
    // Called once before a signal ends the program, so that what it leaves
    // half done outside (a print job) is given up. Null: nothing.
    void (*beforeSignalEnd)(void* context) = nullptr;
    void* beforeSignalEndContext = nullptr;

    // Display: the terminal renderer, or the transcript.
    TerminalRenderer renderer;
    TranscriptDisplay transcript;
    int terminalRows = SCREEN_ROWS;
    int terminalColumns = SCREEN_COLUMNS;
    bool tooSmall = false;
    int noticeEndRow = 1;           // the last row of the notice for a small terminal
    std::int64_t lastDrawnAt = -1;  // monotonic ms of the renderer's last write, -1 before it
    int transcriptRowsSinceSignalCheck = 0;

    // Keyboard: decoded terminal keys, or the stream keyboard.
    KeyDecoder decoder;
    KeyQueue input;
    std::int64_t escapeSince = -1;  // when the pending escape bytes arrived
    EventLooks eventLooks;          // the looks at keys and signals during long output
    StreamKeyboard stream;

    bool resumedBySelf = false;
    // The terminal's suspend character (Ctrl+Z), -1 when it has none. While
    // the program has the terminal it comes as a byte, not as SIGTSTP, so
    // that the program and a shell that started it without exec stop
    // together, after the terminal is given back, not before.
    int suspendCharacter = -1;
};
