// The Keyboard hooks of a real terminal: bytes from standard input through
// the key decoder, one poll on the input and the signalfd, no busy waiting.
#include "platform/keyboard/terminal_keyboard.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/events/wait_clock.h"
#include "platform/session/session_signals.h"
#include "platform/session/size_wait.h"
#include "platform/terminal/terminal_modes.h"

namespace {

void readTerminalInput(TerminalSession& session) {
    char data[1024];
    ssize_t got = read(session.inputFd, data, sizeof data);
    if (got > 0) {
        // The suspend character stops the program where it was typed.
        std::size_t start = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            if (static_cast<unsigned char>(data[i]) != session.suspendCharacter) continue;
            decodeKeyBytes(session.decoder, data + start, i - start, session.input.keys);
            suspendProgram(session);
            start = i + 1;
        }
        decodeKeyBytes(session.decoder, data + start, static_cast<std::size_t>(got) - start, session.input.keys);
        if (!keyDecoderNeedsTimeout(session.decoder)) {
            session.escapeSince = -1;
        } else if (session.escapeSince < 0) {
            session.escapeSince = monotonicMilliseconds();
        }
    } else if (got < 0 && errno == EIO && !inForeground(session)) {
        // Read from the background (SIGTTIN is blocked): not ours until fg.
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        session.input.ended = true;  // the terminal hung up
    }
}

// Milliseconds until a pending Esc counts as the Esc key; -1 when none is.
int escapeTimeLeft(const TerminalSession& session) {
    if (session.escapeSince < 0) return -1;
    std::int64_t left = session.escapeSince + ESCAPE_WAIT_MILLISECONDS - monotonicMilliseconds();
    return left > 0 ? static_cast<int>(left) : 0;
}

void expireEscapeIfDue(TerminalSession& session) {
    if (escapeTimeLeft(session) == 0) {
        expireKeyBytes(session.decoder, session.input.keys);
        session.escapeSince = -1;
    }
}

// One poll on the input and the signals: waitMilliseconds 0 only looks,
// -1 blocks until something happens (or a pending Esc is due).
void pollInput(TerminalSession& session, int waitMilliseconds) {
    int escapeLeft = escapeTimeLeft(session);
    if (escapeLeft >= 0 && (waitMilliseconds < 0 || escapeLeft < waitMilliseconds)) {
        waitMilliseconds = escapeLeft;
    }
    // The terminal is read only while it is the program's: in the
    // background a read would stop the program, and the read would go on
    // after fg in the shell's modes, deaf to the continue.
    if (!session.input.ended) takeTerminalBack(session, waitMilliseconds < 0);
    // An orphan's input has just ended: the wait for a key says so at once.
    if (session.input.ended && waitMilliseconds < 0) return;
    const bool readInput = !session.input.ended && terminalIsOurs(session);
    pollfd fds[2] = {{session.signals.fd, POLLIN, 0}, {readInput ? session.inputFd : -1, POLLIN, 0}};
    int ready = poll(fds, 2, waitMilliseconds);
    if (ready > 0) {
        if (fds[0].revents & POLLIN) handlePendingSignals(session.signals);
        if (fds[1].revents != 0) readTerminalInput(session);
    } else if (ready < 0 && errno != EINTR) {
        session.input.ended = true;
    }
    expireEscapeIfDue(session);
}

bool terminalTakeKey(void* context, Text& key) {
    auto& session = *static_cast<TerminalSession*>(context);
    if (session.tooSmall) return false;  // the wait for a key drops them
    if (session.input.keys.empty() && !session.input.ended) pollInput(session, 0);
    if (session.input.keys.empty() || session.tooSmall) return false;
    key = session.input.keys.front();
    session.input.keys.pop_front();
    return true;
}

// A terminal that a resize made too small is waited for before the keys are
// looked at again: the wait drops what is typed meanwhile.
void waitForInput(void* context) {
    auto& session = *static_cast<TerminalSession*>(context);
    pollInput(session, -1);
    if (session.tooSmall) waitForLargeEnoughTerminal(session);
}

void terminalWaitForKey(void* context) {
    auto& session = *static_cast<TerminalSession*>(context);
    if (session.tooSmall) waitForLargeEnoughTerminal(session);
    waitForQueuedKey(session.input, waitForInput, &session);
}

void terminalServiceEvents(void* context) {
    auto& session = *static_cast<TerminalSession*>(context);
    if (eventLookDue(session.eventLooks)) pollInput(session, 0);
}

void terminalDiscardTypedKeys(void* context, int pauseMilliseconds) {
    auto& session = *static_cast<TerminalSession*>(context);
    pauseHandlingSignals(session.signals, pauseMilliseconds);
    tcflush(session.inputFd, TCIFLUSH);
    session.input.keys.clear();
    session.decoder.pending.clear();
    session.escapeSince = -1;
}

}  // namespace

Keyboard terminalKeyboard(TerminalSession& session) {
    return Keyboard{
        .context = &session,
        .takeKey = terminalTakeKey,
        .waitForKey = terminalWaitForKey,
        .serviceEvents = terminalServiceEvents,
        .discardTypedKeys = terminalDiscardTypedKeys,
    };
}
