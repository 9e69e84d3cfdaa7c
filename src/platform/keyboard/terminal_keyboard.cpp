// The Keyboard hooks of a real terminal: bytes from standard input through
// the key decoder, one poll on the input and the signalfd, no busy waiting.
#include "platform/keyboard/terminal_keyboard.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/events/wait_clock.h"

namespace {

void takeBackFor(TerminalKeyboard& keyboard, bool waitingForKey) {
    if (keyboard.control.takeBack) keyboard.control.takeBack(keyboard.control.context, waitingForKey);
}

void suspendFor(TerminalKeyboard& keyboard) {
    if (keyboard.control.suspend) keyboard.control.suspend(keyboard.control.context);
}

void readTerminalInput(TerminalKeyboard& keyboard) {
    char data[1024];
    ssize_t got = read(keyboard.inputFd, data, sizeof data);
    if (got > 0) {
        // The suspend character stops the program where it was typed.
        std::size_t start = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            if (static_cast<unsigned char>(data[i]) != keyboard.modes->suspendCharacter) continue;
            decodeKeyBytes(keyboard.decoder, data + start, i - start, keyboard.input.keys);
            suspendFor(keyboard);
            start = i + 1;
        }
        decodeKeyBytes(keyboard.decoder, data + start, static_cast<std::size_t>(got) - start, keyboard.input.keys);
        if (!keyDecoderNeedsTimeout(keyboard.decoder)) {
            keyboard.escapeSince = -1;
        } else if (keyboard.escapeSince < 0) {
            keyboard.escapeSince = monotonicMilliseconds();
        }
    } else if (got < 0 && errno == EIO && !inForeground(*keyboard.modes)) {
        // Read from the background (SIGTTIN is blocked): not ours until fg.
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        keyboard.input.ended = true;  // the terminal hung up
    }
}

// Milliseconds until a pending Esc counts as the Esc key; -1 when none is.
int escapeTimeLeft(const TerminalKeyboard& keyboard) {
    if (keyboard.escapeSince < 0) return -1;
    std::int64_t left = keyboard.escapeSince + ESCAPE_WAIT_MILLISECONDS - monotonicMilliseconds();
    return left > 0 ? static_cast<int>(left) : 0;
}

void expireEscapeIfDue(TerminalKeyboard& keyboard) {
    if (escapeTimeLeft(keyboard) == 0) {
        expireKeyBytes(keyboard.decoder, keyboard.input.keys);
        keyboard.escapeSince = -1;
    }
}

// One poll on the input and the signals: waitMilliseconds 0 only looks,
// -1 blocks until something happens (or a pending Esc is due).
void pollInput(TerminalKeyboard& keyboard, int waitMilliseconds) {
    int escapeLeft = escapeTimeLeft(keyboard);
    if (escapeLeft >= 0 && (waitMilliseconds < 0 || escapeLeft < waitMilliseconds)) {
        waitMilliseconds = escapeLeft;
    }
    // The terminal is read only while it is the program's: in the
    // background a read would stop the program, and the read would go on
    // after fg in the shell's modes, deaf to the continue.
    if (!keyboard.input.ended) takeBackFor(keyboard, waitMilliseconds < 0);
    // An orphan's input has just ended: the wait for a key says so at once.
    if (keyboard.input.ended && waitMilliseconds < 0) return;
    const bool readInput = !keyboard.input.ended && terminalIsOurs(*keyboard.modes);
    pollfd fds[2] = {{keyboard.signals.fd, POLLIN, 0}, {readInput ? keyboard.inputFd : -1, POLLIN, 0}};
    int ready = poll(fds, 2, waitMilliseconds);
    if (ready > 0) {
        if (fds[0].revents & POLLIN) handlePendingSignals(keyboard.signals);
        if (fds[1].revents != 0) readTerminalInput(keyboard);
    } else if (ready < 0 && errno != EINTR) {
        keyboard.input.ended = true;
    }
    expireEscapeIfDue(keyboard);
}

bool terminalTakeKey(void* context, Text& key) {
    auto& keyboard = *static_cast<TerminalKeyboard*>(context);
    if (keyboard.screen->tooSmall) return false;  // the wait for a key drops them
    if (keyboard.input.keys.empty() && !keyboard.input.ended) pollInput(keyboard, 0);
    if (keyboard.input.keys.empty() || keyboard.screen->tooSmall) return false;
    key = keyboard.input.keys.front();
    keyboard.input.keys.pop_front();
    return true;
}

// A terminal that a resize made too small is waited for before the keys are
// looked at again: the wait drops what is typed meanwhile.
void waitForInput(void* context) {
    auto& keyboard = *static_cast<TerminalKeyboard*>(context);
    pollInput(keyboard, -1);
    if (keyboard.screen->tooSmall) waitForLargeEnoughTerminal(keyboard);
}

void terminalWaitForKey(void* context) {
    auto& keyboard = *static_cast<TerminalKeyboard*>(context);
    if (keyboard.screen->tooSmall) waitForLargeEnoughTerminal(keyboard);
    waitForQueuedKey(keyboard.input, waitForInput, &keyboard);
}

void terminalServiceEvents(void* context) {
    auto& keyboard = *static_cast<TerminalKeyboard*>(context);
    if (eventLookDue(keyboard.eventLooks)) pollInput(keyboard, 0);
}

void terminalDiscardTypedKeys(void* context, int pauseMilliseconds) {
    auto& keyboard = *static_cast<TerminalKeyboard*>(context);
    pauseHandlingSignals(keyboard.signals, pauseMilliseconds);
    tcflush(keyboard.inputFd, TCIFLUSH);
    keyboard.input.keys.clear();
    keyboard.decoder.pending.clear();
    keyboard.escapeSince = -1;
}

}  // namespace

Keyboard terminalKeyboard(TerminalKeyboard& keyboard) {
    return Keyboard{
        .context = &keyboard,
        .takeKey = terminalTakeKey,
        .waitForKey = terminalWaitForKey,
        .serviceEvents = terminalServiceEvents,
        .discardTypedKeys = terminalDiscardTypedKeys,
    };
}

void waitForLargeEnoughTerminal(TerminalKeyboard& keyboard) {
    const bool keysHere = keyboard.inputFd >= 0;
    while (keyboard.screen->tooSmall) {
        keyboard.input.keys.clear();
        keyboard.decoder.pending.clear();
        keyboard.escapeSince = -1;
        // As for keys, the terminal is read only while it is the program's.
        if (keysHere && !keyboard.input.ended) takeBackFor(keyboard, true);
        // Nothing more can be typed (the terminal hung up, or an orphan's
        // input ended): nobody waits to see the screen.
        if (keysHere && keyboard.input.ended) return;
        bool readInput = keysHere && !keyboard.input.ended && terminalIsOurs(*keyboard.modes);
        pollfd fds[2] = {{keyboard.signals.fd, POLLIN, 0}, {readInput ? keyboard.inputFd : -1, POLLIN, 0}};
        int ready = poll(fds, 2, -1);
        if (ready < 0 && errno != EINTR) return;
        if (ready <= 0) continue;
        if (fds[0].revents & POLLIN) handlePendingSignals(keyboard.signals);
        if (fds[1].revents != 0) {
            char dropped[1024];
            ssize_t got = read(keyboard.inputFd, dropped, sizeof dropped);
            const bool background = got < 0 && errno == EIO && !inForeground(*keyboard.modes);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN && !background)) keyboard.input.ended = true;
            if (got > 0 && keyboard.modes->suspendCharacter >= 0 &&
                std::memchr(dropped, keyboard.modes->suspendCharacter, static_cast<std::size_t>(got)) != nullptr) {
                suspendFor(keyboard);
            }
        }
    }
    keyboard.input.keys.clear();
}
