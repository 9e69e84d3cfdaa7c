// startPlatform and stopPlatform: the one session of the run.
#include "platform/session/platform_session.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

#include "console/message_quoting.h"
#include "platform/events/default_action.h"
#include "platform/keyboard/terminal_keyboard.h"
#include "platform/session/session_signals.h"
#include "platform/session/transcript_output.h"
#include "platform/streams/standard_output.h"
#include "platform/terminal/cp437_table.h"
#include "platform/terminal/locale_choice.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_output.h"

namespace {

// The one session; a global because the crash and signal paths reach it.
TerminalSession session;
bool started = false;

// Takes the terminal's description; the keypad strings only where the
// output is the terminal (without it the keys come in their normal forms,
// which the decoder knows as well).
void useTerminalDescription(const TerminalDescription& description, bool outputIsTerminal) {
    TerminalStrings& strings = session.screen.renderer.strings;
    strings = description.strings;
    session.keyboard.decoder.terminalKeys = description.keys;
    if (!outputIsTerminal) {
        strings.keypadOn.clear();
        strings.keypadOff.clear();
    }
}

// The line on standard error for a terminal that says it cannot show the
// full screen, with the batch chart that needs none.
void reportUnsuitableTerminal() {
    const char* type = std::getenv("TERM");
    std::string line = "tripulsarium: this terminal (TERM=";
    line += quoteForMessage(type != nullptr ? type : "", Quoting::WhereNeeded);
    line += ") cannot show the full screen; try 'tripulsarium --chart --start=M,D,Y --birth=M,D,Y'\n";
    writeToOutput(STDERR_FILENO, line.data(), line.size());
}

void openSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : {SIGINT, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, signalNumber);
    for (int signalNumber : ENDING_SIGNALS) sigaddset(&set, signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) sigaddset(&set, signalNumber);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    session.signals.fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    // A read of the terminal from the background fails with EIO instead of
    // stopping the program in the middle of it.
    sigset_t terminalInput;
    sigemptyset(&terminalInput);
    sigaddset(&terminalInput, SIGTTIN);
    sigprocmask(SIG_BLOCK, &terminalInput, nullptr);
    session.signals.context = &session;
    session.signals.handlePending = handleSessionSignals;
    // Output to a closed pipe is dropped instead of ending the program.
    signal(SIGPIPE, SIG_IGN);
}

// The transcript goes to standard output; after a failed write nothing more
// is tried (the program is on its way out with the failure).
void transcriptSink(void* context, const char* data, std::size_t size) {
    auto& running = *static_cast<TerminalSession*>(context);
    if (running.transcriptFailed) return;
    try {
        writeTranscriptOutput(context, data, size);
    } catch (const OutputFailed&) {
        running.transcriptFailed = true;
        throw;
    }
}

// A display that the session wraps, the context of the wrapping display's
// hooks: the display itself and, for the screen with the transcript beside
// it, the transcript's. What a wrapper does not change goes to both, the
// transcript first.
struct DisplayWrap {
    TerminalSession* session = nullptr;
    Display inner;
    Display beside;
};
DisplayWrap& wrapOf(void* context) { return *static_cast<DisplayWrap*>(context); }

void forwardRowsScrolling(void* context, const ScreenModel& screen) {
    const DisplayWrap& wrap = wrapOf(context);
    if (wrap.beside.rowsScrolling) wrap.beside.rowsScrolling(wrap.beside.context, screen);
    if (wrap.inner.rowsScrolling) wrap.inner.rowsScrolling(wrap.inner.context, screen);
}
void forwardScreenClearing(void* context, const ScreenModel& screen) {
    const DisplayWrap& wrap = wrapOf(context);
    if (wrap.beside.screenClearing) wrap.beside.screenClearing(wrap.beside.context, screen);
    if (wrap.inner.screenClearing) wrap.inner.screenClearing(wrap.inner.context, screen);
}
void forwardPresent(void* context, const ScreenModel& screen) {
    const DisplayWrap& wrap = wrapOf(context);
    if (wrap.beside.present) wrap.beside.present(wrap.beside.context, screen);
    if (wrap.inner.present) wrap.inner.present(wrap.inner.context, screen);
}
void forwardBell(void* context) {
    const DisplayWrap& wrap = wrapOf(context);
    if (wrap.inner.bell) wrap.inner.bell(wrap.inner.context);
}
char* forwardBeginDirectRows(void* context, std::size_t room) {
    const DisplayWrap& wrap = wrapOf(context);
    return wrap.inner.beginDirectRows(wrap.inner.context, room);
}
void forwardEndDirectRows(void* context, const char* end) {
    const DisplayWrap& wrap = wrapOf(context);
    wrap.inner.endDirectRows(wrap.inner.context, end);
}

// The transcript's row hook is wrapped with a look at the signals now and
// then, so that Ctrl+C (or SIGINT) stops a long chart written to a file as
// well. While a hook runs, the session knows what of the model the
// transcript holds already, for a signal that ends the program there.
// What the transcript holds ahead of the model for as long as it lives.
struct TranscriptAheadMark {
    TerminalSession& session;
    TranscriptAheadMark(TerminalSession& marked, TerminalSession::TranscriptAhead ahead) : session(marked) {
        session.transcriptAhead = ahead;
    }
    ~TranscriptAheadMark() { session.transcriptAhead = TerminalSession::TranscriptAhead::NOTHING; }
};

void checkedTranscriptRowsScrolling(void* context, const ScreenModel& screen) {
    const DisplayWrap& wrap = wrapOf(context);
    TerminalSession& running = *wrap.session;
    const TranscriptAheadMark mark(running, TerminalSession::TranscriptAhead::LEAVING_ROW);
    wrap.inner.rowsScrolling(wrap.inner.context, screen);
    if (++running.transcriptRowsSinceSignalCheck >= TRANSCRIPT_ROWS_PER_SIGNAL_CHECK) {
        running.transcriptRowsSinceSignalCheck = 0;
        handlePendingSignals(running.signals);
    }
}
void markedTranscriptScreenClearing(void* context, const ScreenModel& screen) {
    const DisplayWrap& wrap = wrapOf(context);
    const TranscriptAheadMark mark(*wrap.session, TerminalSession::TranscriptAhead::PAGE);
    wrap.inner.screenClearing(wrap.inner.context, screen);
}

// The terminal's scrolling first waits for a terminal under 80 x 25 to
// grow: the output goes on once the terminal shows it again.
void waitingTerminalRowsScrolling(void* context, const ScreenModel& screen) {
    const DisplayWrap& wrap = wrapOf(context);
    if (wrap.session->screen.tooSmall) waitForLargeEnoughTerminal(wrap.session->keyboard);
    wrap.inner.rowsScrolling(wrap.inner.context, screen);
}

// The wraps of the run's displays.
struct SessionDisplays {
    DisplayWrap transcript;
    DisplayWrap terminal;
    DisplayWrap both;
};
SessionDisplays displays;

Display sessionTranscriptDisplay() {
    openTranscriptOutput(session);
    session.transcript.buffer.flush = transcriptSink;
    session.transcript.buffer.context = &session;
    session.transcriptInUse = true;
    displays.transcript = DisplayWrap{&session, transcriptDisplay(session.transcript), Display{}};
    return Display{
        .context = &displays.transcript,
        .rowsScrolling = checkedTranscriptRowsScrolling,
        .screenClearing = markedTranscriptScreenClearing,
        .present = forwardPresent,
        .bell = nullptr,
        .beginDirectRows = forwardBeginDirectRows,
        .endDirectRows = forwardEndDirectRows,
        .interactive = false,
    };
}

Display sessionTerminalDisplay() {
    displays.terminal = DisplayWrap{&session, terminalDisplay(session.screen), Display{}};
    return Display{
        .context = &displays.terminal,
        .rowsScrolling = waitingTerminalRowsScrolling,
        .screenClearing = forwardScreenClearing,
        .present = forwardPresent,
        .bell = forwardBell,
        .interactive = true,
    };
}

// Standard output redirected while standard input is a terminal: the screen
// goes to the controlling terminal and the transcript to standard output, so
// that the user sees what they type and still gets the file.
constexpr const char* CONTROLLING_TERMINAL = "/dev/tty";

Display screenAndTranscriptDisplay() {
    const Display screen = sessionTerminalDisplay();
    displays.both = DisplayWrap{&session, screen, sessionTranscriptDisplay()};
    return Display{
        .context = &displays.both,
        .rowsScrolling = forwardRowsScrolling,
        .screenClearing = forwardScreenClearing,
        .present = forwardPresent,
        .bell = forwardBell,
        .interactive = true,
    };
}

// The terminal keyboard's requests of the session.
void takeBackForKeyboard(void* context, bool waitingForKey) {
    takeTerminalBack(*static_cast<TerminalSession*>(context), waitingForKey);
}
void suspendForKeyboard(void* context) { suspendProgram(*static_cast<TerminalSession*>(context)); }

// The controlling terminal as the screen, when standard input is a terminal
// and standard output is not; false (and nothing changed) without one.
bool useControllingTerminalAsScreen() {
    if (!session.inputIsTerminal || session.outputIsTerminal) return false;
    const int fd = open(CONTROLLING_TERMINAL, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (isatty(fd) != 1) {
        close(fd);
        return false;
    }
    session.outputFd = fd;
    session.outputIsTerminal = true;
    return true;
}

}  // namespace

bool startPlatform(ConsoleServices& console, ColourChoice colour) {
    if (started) return true;
    session.inputIsTerminal = isatty(session.inputFd) == 1;
    session.outputIsTerminal = isatty(session.outputFd) == 1;
    // The transcript is UTF-8 whatever the locale: without a terminal the
    // locale waits for the spooler, if that is ever used.
    if (session.inputIsTerminal || session.outputIsTerminal) chooseCharsetLocaleOnce();
    const bool utf8 = localeIsUtf8();
    session.screenBesideTranscript = useControllingTerminalAsScreen();
    if (session.inputIsTerminal || session.outputIsTerminal) {
        TerminalDescription description =
            describeTerminal(nullptr, session.outputIsTerminal ? session.outputFd : session.inputFd);
        // Checked before anything of the terminal is changed.
        if (session.outputIsTerminal && !description.fullScreen) {
            reportUnsuitableTerminal();
            return false;
        }
        useTerminalDescription(description, session.outputIsTerminal);
        setLetterColours(session.screen.renderer, description,
                         session.outputIsTerminal && colourIsOn(colour, description, std::getenv("NO_COLOR")));
    }
    started = true;
    // The model starts as a blank screen, as the terminal and the transcript
    // are taken to show before the program's first clear.
    blankScreenModel(console.screen);
    session.model = &console.screen;
    TerminalModes& modes = session.modes;
    modes.fd = session.inputIsTerminal ? session.inputFd : session.outputIsTerminal ? session.outputFd : -1;
    openSignals();
    if (modes.fd >= 0 && tcgetattr(modes.fd, &modes.saved) != 0) modes.fd = -1;
    modes.keysFromIt = session.inputIsTerminal && modes.fd == session.inputFd;
    modes.screenFd = session.outputIsTerminal ? session.outputFd : -1;
    modes.keypadOn = session.screen.renderer.strings.keypadOn;
    session.screen.modes = &modes;
    session.screen.model = &console.screen;
    session.screen.signals = session.signals;
    session.screen.renderer.utf8 = utf8;
    session.keyboard.decoder.utf8 = utf8;
    updateRestoreBytes(session.screen, SCREEN_ROWS);
    installCrashHandlers();
    enterTerminalModes(modes);

    console.display = session.screenBesideTranscript ? screenAndTranscriptDisplay()
                      : session.outputIsTerminal     ? sessionTerminalDisplay()
                                                     : sessionTranscriptDisplay();
    if (session.inputIsTerminal) {
        TerminalKeyboard& keyboard = session.keyboard;
        keyboard.inputFd = session.inputFd;
        keyboard.modes = &modes;
        keyboard.screen = &session.screen;
        keyboard.signals = session.signals;
        keyboard.control = TerminalControl{&session, takeBackForKeyboard, suspendForKeyboard};
        console.keyboard = terminalKeyboard(keyboard);
    } else {
        session.stream.inputFd = session.inputFd;
        session.stream.signals = session.signals;
        console.keyboard = streamKeyboard(session.stream);
    }
    return true;
}

void stopPlatform(ConsoleServices& console) {
    if (!started) return;
    started = false;
    session.stopping = true;
    // The terminal is given back even when the transcript's last page fails.
    try {
        if (session.outputIsTerminal && !session.screen.tooSmall) renderUpdate(session.screen.renderer, console.screen);
        if (!session.outputIsTerminal || session.screenBesideTranscript)
            endTranscript(session.transcript, console.screen);
    } catch (const OutputFailed&) {
        giveBackTerminal(session);
        disarmCrashRestore();
        throw;
    }
    giveBackTerminal(session);
    disarmCrashRestore();
}

SignalEvents platformSignals() { return session.signals; }

void setSignalEndHook(void (*hook)(void* context), void* context) {
    session.beforeSignalEnd = hook;
    session.beforeSignalEndContext = context;
}

bool platformInputEnded() { return session.keyboard.input.endReported || session.stream.input.endReported; }
