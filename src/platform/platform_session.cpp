// startPlatform and stopPlatform: the one session of the run.
#include "platform/platform_session.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/cp437_table.h"
#include "platform/terminal_session.h"
#include "platform/terminal_description.h"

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
// full screen.
void reportUnsuitableTerminal() {
    const char* type = std::getenv("TERM");
    std::string line = "tripulsarium: this terminal (TERM=";
    line += type != nullptr ? type : "";
    line += ") cannot show the full screen\n";
    writeToOutput(STDERR_FILENO, line.data(), line.size());
}

void openSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}) {
        sigaddset(&set, signalNumber);
    }
    sigprocmask(SIG_BLOCK, &set, nullptr);
    session.signals.fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    session.signals.context = &session;
    session.signals.handlePending = handleSessionSignals;
    // Output to a closed pipe is dropped instead of ending the program.
    signal(SIGPIPE, SIG_IGN);
}

void transcriptSink(void* context, const char* data, std::size_t size) {
    writeToOutput(static_cast<TerminalSession*>(context)->outputFd, data, size);
}

// The transcript's own hooks; its row hook is wrapped with a look at the
// signals now and then, so that Ctrl+C (or SIGINT) stops a long chart written
// to a file as well.
constexpr int ROWS_PER_SIGNAL_CHECK = 64;
Display transcriptHooks;
void checkedTranscriptRowsScrolling(void* context, const ScreenModel& screen) {
    transcriptHooks.rowsScrolling(context, screen);
    if (++session.transcriptRowsSinceSignalCheck >= ROWS_PER_SIGNAL_CHECK) {
        session.transcriptRowsSinceSignalCheck = 0;
        handlePendingSignals(session.signals);
    }
}

Display sessionTranscriptDisplay() {
    session.transcript.sink = OutputSink{&session, transcriptSink};
    transcriptHooks = transcriptDisplay(session.transcript);
    Display display = transcriptHooks;
    display.rowsScrolling = checkedTranscriptRowsScrolling;
    return display;
}

}  // namespace

bool startPlatform(ConsoleServices& console) {
    if (started) return true;
    std::setlocale(LC_CTYPE, "");
    bool utf8 = localeIsUtf8();
    session.inputIsTerminal = isatty(session.inputFd) == 1;
    session.outputIsTerminal = isatty(session.outputFd) == 1;
    if (session.inputIsTerminal || session.outputIsTerminal) {
        TerminalDescription description =
            describeTerminal(nullptr, session.outputIsTerminal ? session.outputFd : session.inputFd);
        // Checked before anything of the terminal is changed.
        if (session.outputIsTerminal && !description.fullScreen) {
            reportUnsuitableTerminal();
            return false;
        }
        useTerminalDescription(description, session.outputIsTerminal);
    }
    started = true;
    // The model starts as a blank screen, as the terminal and the transcript
    // are taken to show before the program's first clear.
    blankScreenModel(console.screen);
    session.screen = &console.screen;
    session.modesFd = session.inputIsTerminal ? session.inputFd
                      : session.outputIsTerminal ? session.outputFd : -1;
    openSignals();
    if (session.modesFd >= 0 && tcgetattr(session.modesFd, &session.savedModes) != 0) {
        session.modesFd = -1;
    }
    session.renderer.utf8 = utf8;
    session.decoder.utf8 = utf8;
    updateRestoreBytes(session, SCREEN_ROWS);
    installCrashHandlers();
    enterTerminalModes(session);

    console.display = session.outputIsTerminal ? terminalDisplay(session) : sessionTranscriptDisplay();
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
    if (session.outputIsTerminal) {
        if (!session.tooSmall) renderUpdate(session.renderer, console.screen);
    } else {
        endTranscript(session.transcript, console.screen);
    }
    giveBackTerminal(session);
    disarmCrashRestore();
}

bool platformInputEnded() { return session.inputEndReported || session.stream.endReported; }

void writeErrorNote(const char* note) { writeToOutput(STDERR_FILENO, note, std::strlen(note)); }
