/*
 * Sleeps in poll on the signals and the keyboard until a handler it calls has cleared tooSmall,
 * which the loop only reads.
 */
#include "platform/session/size_wait.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "platform/session/session_signals.h"
#include "platform/terminal/terminal_modes.h"

void waitForLargeEnoughTerminal(TerminalSession& session) {
    while (session.tooSmall) {
        session.input.keys.clear();
        session.decoder.pending.clear();
        session.escapeSince = -1;
        // As for keys, the terminal is read only while it is the program's.
        if (session.inputIsTerminal && !session.input.ended) takeTerminalBack(session, true);
        bool readInput = session.inputIsTerminal && !session.input.ended && terminalIsOurs(session);
        // poll skips an entry whose descriptor is -1, so input that has ended or belongs to the
        // shell cannot wake the loop.
        pollfd fds[2] = {{session.signals.fd, POLLIN, 0}, {readInput ? session.inputFd : -1, POLLIN, 0}};
        int ready = poll(fds, 2, -1);
        if (ready < 0 && errno != EINTR) return;
        if (ready <= 0) continue;
        if (fds[0].revents & POLLIN) handlePendingSignals(session.signals);
        if (fds[1].revents != 0) {
            char dropped[1024];
            ssize_t got = read(session.inputFd, dropped, sizeof dropped);
            const bool background = got < 0 && errno == EIO && !inForeground(session);
            // Ended input would keep poll returning at once; EIO in the background is no end, as
            // takeTerminalBack deals with it on the next pass.
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN && !background)) session.input.ended = true;
            if (got > 0 && session.suspendCharacter >= 0 &&
                std::memchr(dropped, session.suspendCharacter, static_cast<std::size_t>(got)) != nullptr) {
                suspendProgram(session);
            }
        }
    }
    // The clear at the loop's top does not follow the last pass.
    session.input.keys.clear();
}
