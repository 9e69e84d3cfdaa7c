// The platform's session record: which of standard input and output are
// terminals, the signals read from a signalfd, and the records of the
// terminal's modes, screen and keyboard, the stream keyboard and the
// transcript that the session joins. One session serves the whole run.
#pragma once
#include <string>

#include "platform/events/signal_events.h"
#include "platform/keyboard/stream_keyboard.h"
#include "platform/keyboard/terminal_keyboard.h"
#include "platform/streams/transcript_display.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_modes.h"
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
    SignalEvents signals;
    // The console's screen model, once the program has started.
    const ScreenModel* model = nullptr;
    // Called once before a signal ends the program, so that what it leaves
    // half done outside (a print job) is given up. Null: nothing.
    void (*beforeSignalEnd)(void* context) = nullptr;
    void* beforeSignalEndContext = nullptr;
    // The program stopped itself (Ctrl+Z, or in the background for a key):
    // the SIGCONT that continues it is its own.
    bool resumedBySelf = false;

    // The terminal, its screen and its keys; or the stream keyboard.
    TerminalModes modes;
    TerminalScreen screen;
    TerminalKeyboard keyboard;
    StreamKeyboard stream;

    // The transcript, when standard output is not the screen's terminal.
    TranscriptDisplay transcript;
    // The transcript is written; a signal that ends the program writes its
    // last page too. Beside the screen: standard input is a terminal, and
    // the screen goes to the controlling terminal.
    bool transcriptInUse = false;
    bool screenBesideTranscript = false;
    // A write of the transcript failed: nothing more is tried.
    bool transcriptFailed = false;
    // What of the model the transcript holds already while its hooks run: in
    // the row hook the leaving row (the page left is the model scrolled), in
    // the clearing hook the whole page (nothing is left).
    enum class TranscriptAhead { NOTHING, LEAVING_ROW, PAGE } transcriptAhead = TranscriptAhead::NOTHING;
    // The transcript's descriptor (standard output, or a non-blocking one of
    // its pipe), and what of a write a signal found still on its way: it
    // goes out before anything written after.
    int transcriptFd = 1;
    std::string transcriptHeld;
    int transcriptRowsSinceSignalCheck = 0;
    // The signals are being handled (a transcript write then looks at none),
    // and the program is ending by one.
    bool handlingSignals = false;
    bool endingBySignal = false;
    // The program's end has begun: the transcript's last writes look at no
    // signal.
    bool stopping = false;
};
