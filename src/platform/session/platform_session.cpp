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
#include "platform/session/session_displays.h"
#include "platform/session/session_signals.h"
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
    addEndingSignals(set);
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

// Standard output redirected while standard input is a terminal: the screen
// goes to the controlling terminal and the transcript to standard output, so
// that the user sees what they type and still gets the file.
constexpr const char* CONTROLLING_TERMINAL = "/dev/tty";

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

    console.display = session.screenBesideTranscript ? screenAndTranscriptDisplay(session)
                      : session.outputIsTerminal     ? sessionTerminalDisplay(session)
                                                     : sessionTranscriptDisplay(session);
    // The terminal keyboard's record serves the wait while the terminal is
    // too small whichever keyboard is used; the keys come from the terminal
    // only when standard input is one.
    TerminalKeyboard& keyboard = session.keyboard;
    keyboard.inputFd = session.inputIsTerminal ? session.inputFd : -1;
    keyboard.modes = &modes;
    keyboard.screen = &session.screen;
    keyboard.signals = session.signals;
    keyboard.control = TerminalControl{&session, takeBackForKeyboard, suspendForKeyboard};
    if (session.inputIsTerminal) {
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
