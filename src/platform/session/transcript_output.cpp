// The transcript's writes, serving the signals while the reader is slow.
#include "platform/session/transcript_output.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "platform/session/ending_stall.h"
#include "platform/streams/standard_output.h"
#include "state/program_error.h"

namespace {

// Inside the handling of a signal (the last page before a signal ends the
// program, the flush before a stop) the writes look at no signal.
void writeWithoutSignals(TerminalSession& session, const char* data, std::size_t size) {
    // While the program ends by a signal, a reader that takes nothing for a
    // while is given up: what is left of the transcript is dropped.
    const int stall = session.endingBySignal ? endingStallMilliseconds() : -1;
    if (writeUntilSignal(session.transcriptFd, data, size, -1, stall) < size) throw OutputFailed{EAGAIN};
}

}  // namespace

void openTranscriptOutput(TerminalSession& session) { session.transcriptFd = nonBlockingPipe(STDOUT_FILENO); }

void writeHeldTranscript(TerminalSession& session) {
    if (session.transcriptHeld.empty() || session.transcriptFailed) return;
    std::string held;
    held.swap(session.transcriptHeld);
    try {
        writeWithoutSignals(session, held.data(), held.size());
    } catch (const OutputFailed&) {
        session.transcriptFailed = true;
        throw;
    }
}

namespace {

void writeTranscriptBytes(TerminalSession& session, const char* data, std::size_t size) {
    if (session.handlingSignals || session.stopping) {
        writeHeldTranscript(session);
        writeWithoutSignals(session, data, size);
        return;
    }
    bool breakTaken = false;
    std::string rest;
    std::size_t done = writeUntilSignal(session.transcriptFd, data, size, session.signals.fd, -1);
    while (done < size) {
        // A signal came while the reader took nothing: what is left waits
        // while it is handled, and goes first in any write the handling makes.
        session.transcriptHeld.assign(data + done, size - done);
        try {
            handlePendingSignals(session.signals);
        } catch (const BreakRequest&) {
            breakTaken = true;
        } catch (const ProgramExit&) {
            breakTaken = true;  // Ctrl+C under 80 x 25
        }
        rest.clear();
        rest.swap(session.transcriptHeld);
        data = rest.data();
        size = rest.size();
        done = writeUntilSignal(session.transcriptFd, data, size, session.signals.fd, -1);
    }
    // The Break is the next thing the program sees, at its next look at the
    // signals: the bytes that were on their way when it came are out.
    if (breakTaken) {
        raise(SIGINT);
        session.transcriptRowsSinceSignalCheck = TRANSCRIPT_ROWS_PER_SIGNAL_CHECK;
    }
}

}  // namespace

void writeTranscriptOutput(void* context, const char* data, std::size_t size) {
    auto& session = *static_cast<TerminalSession*>(context);
    // After a failed write nothing more is tried (the program is on its way
    // out with the failure).
    if (session.transcriptFailed) return;
    try {
        writeTranscriptBytes(session, data, size);
    } catch (const OutputFailed&) {
        session.transcriptFailed = true;
        throw;
    }
}
