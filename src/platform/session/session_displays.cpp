// The session's displays: each wraps the display of its module, which it
// reaches through a context record.
#include "platform/session/session_displays.h"

#include "platform/keyboard/terminal_keyboard.h"
#include "platform/session/transcript_output.h"
#include "platform/streams/transcript_display.h"
#include "platform/terminal/terminal_display.h"

namespace {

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

// A hook of the screen model that goes to both displays, the transcript
// first; each display may leave it null.
using ScreenHook = void (*Display::*)(void* context, const ScreenModel& screen);
template <ScreenHook HOOK>
void forwardToBoth(void* context, const ScreenModel& screen) {
    const DisplayWrap& wrap = wrapOf(context);
    if (wrap.beside.*HOOK) (wrap.beside.*HOOK)(wrap.beside.context, screen);
    if (wrap.inner.*HOOK) (wrap.inner.*HOOK)(wrap.inner.context, screen);
}
constexpr auto forwardRowsScrolling = forwardToBoth<&Display::rowsScrolling>;
constexpr auto forwardScreenClearing = forwardToBoth<&Display::screenClearing>;
constexpr auto forwardPresent = forwardToBoth<&Display::present>;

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

}  // namespace

Display sessionTranscriptDisplay(TerminalSession& session) {
    openTranscriptOutput(session);
    session.transcript.buffer.flush = writeTranscriptOutput;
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

Display sessionTerminalDisplay(TerminalSession& session) {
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

Display screenAndTranscriptDisplay(TerminalSession& session) {
    const Display screen = sessionTerminalDisplay(session);
    displays.both = DisplayWrap{&session, screen, sessionTranscriptDisplay(session)};
    return Display{
        .context = &displays.both,
        .rowsScrolling = forwardRowsScrolling,
        .screenClearing = forwardScreenClearing,
        .present = forwardPresent,
        .bell = forwardBell,
        .interactive = true,
    };
}
