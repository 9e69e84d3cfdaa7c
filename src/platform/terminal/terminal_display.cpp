// The Display hooks of a real terminal: the renderer writing to standard
// output, the notice for a terminal under 80 x 25, redraws after a resize.
#include "platform/terminal/terminal_display.h"

#include <poll.h>
#include <sys/ioctl.h>

#include "platform/events/wait_clock.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminfo_access.h"

namespace {

// While the shell has the terminal (after bg) nothing is drawn on it; the
// fg that gives it back redraws the whole screen.
void sinkToOutput(void* context, const char* data, std::size_t size) {
    auto& session = *static_cast<TerminalSession*>(context);
    if (!terminalIsOurs(session)) return;
    writeToOutput(session.outputFd, data, size);
    session.lastDrawnAt = monotonicMilliseconds();
}

// While a long chart scrolls, a frame goes out at most this often: more often
// than any screen shows one, and a terminal that takes every line at once
// would otherwise be sent every line.
constexpr std::int64_t FRAME_INTERVAL_MS = 4;

// The terminal wants more of a long output: its last frame is old enough and
// it takes more without a wait (for a terminal, once it has nearly caught up
// with what it was sent).
bool outputReady(void* context) {
    const auto& session = *static_cast<TerminalSession*>(context);
    if (session.lastDrawnAt >= 0 && monotonicMilliseconds() - session.lastDrawnAt < FRAME_INTERVAL_MS) return false;
    pollfd out = {session.outputFd, POLLOUT, 0};
    return poll(&out, 1, 0) > 0 && (out.revents & POLLOUT) != 0;
}

void readTerminalSize(TerminalSession& session) {
    winsize size{};
    if (ioctl(session.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        session.terminalRows = size.ws_row;
        session.terminalColumns = size.ws_col;
    } else {
        session.terminalRows = SCREEN_ROWS;
        session.terminalColumns = SCREEN_COLUMNS;
    }
    session.tooSmall = session.terminalRows < SCREEN_ROWS || session.terminalColumns < SCREEN_COLUMNS;
    updateRestoreBytes(session, session.tooSmall ? 1 : SCREEN_ROWS);
}

void showTooSmallNotice(TerminalSession& session) {
    TerminalRenderer& renderer = session.renderer;
    discardOutput(renderer.buffer);
    appendOutput(renderer.buffer, renderer.strings.clearScreen);
    session.noticeEndRow = 1;
    for (const NoticeLine& line : sizeNoticeLines(session.terminalRows, session.terminalColumns)) {
        appendOutput(renderer.buffer, terminfoFormat(renderer.strings.cursorAddress, line.row - 1, line.column - 1));
        appendOutput(renderer.buffer, line.text);
        session.noticeEndRow = line.row;
    }
    flushRenderer(renderer);
    forgetShownScreen(renderer);
    updateRestoreBytes(session, session.noticeEndRow);
}

void displayRowsScrolling(void* context, const ScreenModel& screen) {
    auto& session = *static_cast<TerminalSession*>(context);
    // A long chart: once a buffer full has gone out, look at the signals, so
    // that Ctrl+C stops it.
    if (renderScroll(session.renderer, screen)) handlePendingSignals(session.signals);
}

void displayScreenClearing(void* context, const ScreenModel&) {
    auto& session = *static_cast<TerminalSession*>(context);
    if (!session.tooSmall) renderClear(session.renderer);
}

void displayPresent(void* context, const ScreenModel& screen) {
    auto& session = *static_cast<TerminalSession*>(context);
    if (session.tooSmall) return;
    renderUpdate(session.renderer, screen);
    flushRenderer(session.renderer);
}

void displayBell(void* context) {
    auto& session = *static_cast<TerminalSession*>(context);
    renderBell(session.renderer);
}

}  // namespace

void redrawTerminal(TerminalSession& session) {
    readTerminalSize(session);
    if (session.tooSmall) {
        showTooSmallNotice(session);
        return;
    }
    forgetShownScreen(session.renderer);
    discardOutput(session.renderer.buffer);
    if (session.screen != nullptr) renderUpdate(session.renderer, *session.screen);
    flushRenderer(session.renderer);
}

Display terminalDisplay(TerminalSession& session) {
    session.renderer.buffer.flush = sinkToOutput;
    session.renderer.buffer.context = &session;
    session.renderer.outputReady = outputReady;
    readTerminalSize(session);
    if (session.tooSmall) showTooSmallNotice(session);
    return Display{
        .context = &session,
        .rowsScrolling = displayRowsScrolling,
        .screenClearing = displayScreenClearing,
        .present = displayPresent,
        .bell = displayBell,
        .interactive = true,
    };
}
