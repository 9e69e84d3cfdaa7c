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
#include "platform/session/size_wait.h"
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
    session.renderer.strings = description.strings;
    session.decoder.terminalKeys = description.keys;
    if (!outputIsTerminal) {
        session.renderer.strings.keypadOn.clear();
        session.renderer.strings.keypadOff.clear();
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
bool transcriptFailed = false;
void transcriptSink(void* context, const char* data, std::size_t size) {
    if (transcriptFailed) return;
    try {
        writeTranscriptOutput(context, data, size);
    } catch (const OutputFailed&) {
        transcriptFailed = true;
        throw;
    }
}

// The transcript's own hooks; its row hook is wrapped with a look at the
// signals now and then, so that Ctrl+C (or SIGINT) stops a long chart written
// to a file as well. While a hook runs, the session knows what of the model
// the transcript holds already, for a signal that ends the program there.
Display transcriptHooks;
void checkedTranscriptRowsScrolling(void* context, const ScreenModel& screen) {
    session.transcriptAhead = TerminalSession::TranscriptAhead::LEAVING_ROW;
    try {
        transcriptHooks.rowsScrolling(context, screen);
        if (++session.transcriptRowsSinceSignalCheck >= TRANSCRIPT_ROWS_PER_SIGNAL_CHECK) {
            session.transcriptRowsSinceSignalCheck = 0;
            handlePendingSignals(session.signals);
        }
    } catch (...) {
        session.transcriptAhead = TerminalSession::TranscriptAhead::NOTHING;
        throw;
    }
    session.transcriptAhead = TerminalSession::TranscriptAhead::NOTHING;
}
void markedTranscriptScreenClearing(void* context, const ScreenModel& screen) {
    session.transcriptAhead = TerminalSession::TranscriptAhead::PAGE;
    try {
        transcriptHooks.screenClearing(context, screen);
    } catch (...) {
        session.transcriptAhead = TerminalSession::TranscriptAhead::NOTHING;
        throw;
    }
    session.transcriptAhead = TerminalSession::TranscriptAhead::NOTHING;
}

Display sessionTranscriptDisplay() {
    openTranscriptOutput(session);
    session.transcript.buffer.flush = transcriptSink;
    session.transcript.buffer.context = &session;
    session.transcriptInUse = true;
    transcriptHooks = transcriptDisplay(session.transcript);
    Display display = transcriptHooks;
    display.rowsScrolling = checkedTranscriptRowsScrolling;
    display.screenClearing = markedTranscriptScreenClearing;
    return display;
}

// The terminal's display, whose scrolling first waits for a terminal under
// 80 x 25 to grow: the output goes on once the terminal shows it again.
Display terminalHooks;
void waitingTerminalRowsScrolling(void* context, const ScreenModel& screen) {
    if (session.tooSmall) waitForLargeEnoughTerminal(session);
    terminalHooks.rowsScrolling(context, screen);
}

Display sessionTerminalDisplay() {
    terminalHooks = terminalDisplay(session);
    Display display = terminalHooks;
    display.rowsScrolling = waitingTerminalRowsScrolling;
    return display;
}

// Standard output redirected while standard input is a terminal: the screen
// goes to the controlling terminal and the transcript to standard output, so
// that the user sees what they type and still gets the file.
constexpr const char* CONTROLLING_TERMINAL = "/dev/tty";
bool screenOnControllingTerminal = false;
Display screenHooks, fileHooks;

void bothRowsScrolling(void*, const ScreenModel& screen) {
    if (fileHooks.rowsScrolling) fileHooks.rowsScrolling(fileHooks.context, screen);
    if (screenHooks.rowsScrolling) screenHooks.rowsScrolling(screenHooks.context, screen);
}
void bothScreenClearing(void*, const ScreenModel& screen) {
    if (fileHooks.screenClearing) fileHooks.screenClearing(fileHooks.context, screen);
    if (screenHooks.screenClearing) screenHooks.screenClearing(screenHooks.context, screen);
}
void bothPresent(void*, const ScreenModel& screen) {
    if (fileHooks.present) fileHooks.present(fileHooks.context, screen);
    if (screenHooks.present) screenHooks.present(screenHooks.context, screen);
}

Display screenAndTranscriptDisplay() {
    screenHooks = sessionTerminalDisplay();
    fileHooks = sessionTranscriptDisplay();
    Display display = screenHooks;
    display.rowsScrolling = bothRowsScrolling;
    display.screenClearing = bothScreenClearing;
    display.present = bothPresent;
    return display;
}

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
    screenOnControllingTerminal = useControllingTerminalAsScreen();
    if (session.inputIsTerminal || session.outputIsTerminal) {
        TerminalDescription description =
            describeTerminal(nullptr, session.outputIsTerminal ? session.outputFd : session.inputFd);
        // Checked before anything of the terminal is changed.
        if (session.outputIsTerminal && !description.fullScreen) {
            reportUnsuitableTerminal();
            return false;
        }
        useTerminalDescription(description, session.outputIsTerminal);
        setLetterColours(session.renderer, description,
                         session.outputIsTerminal && colourIsOn(colour, description, std::getenv("NO_COLOR")));
    }
    started = true;
    // The model starts as a blank screen, as the terminal and the transcript
    // are taken to show before the program's first clear.
    blankScreenModel(console.screen);
    session.screen = &console.screen;
    session.modesFd = session.inputIsTerminal ? session.inputFd : session.outputIsTerminal ? session.outputFd : -1;
    openSignals();
    if (session.modesFd >= 0 && tcgetattr(session.modesFd, &session.savedModes) != 0) {
        session.modesFd = -1;
    }
    session.renderer.utf8 = utf8;
    session.decoder.utf8 = utf8;
    updateRestoreBytes(session, SCREEN_ROWS);
    installCrashHandlers();
    enterTerminalModes(session);

    console.display = screenOnControllingTerminal ? screenAndTranscriptDisplay()
                      : session.outputIsTerminal  ? sessionTerminalDisplay()
                                                  : sessionTranscriptDisplay();
    if (session.inputIsTerminal) {
        console.keyboard = terminalKeyboard(session);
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
        if (session.outputIsTerminal && !session.tooSmall) renderUpdate(session.renderer, console.screen);
        if (!session.outputIsTerminal || screenOnControllingTerminal) endTranscript(session.transcript, console.screen);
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

bool platformInputEnded() { return session.input.endReported || session.stream.input.endReported; }
