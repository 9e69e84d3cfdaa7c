// The keyboard of redirected input.
#include "platform/keyboard/stream_keyboard.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "platform/events/wait_clock.h"

namespace {

// Reads what the input has ready; with waitMilliseconds -1 blocks until it has
// something (or a signal is pending, which is then handled).
void readInput(StreamKeyboard& stream, int waitMilliseconds) {
    pollfd fds[2] = {{stream.inputFd, POLLIN, 0}, {stream.signals.fd, POLLIN, 0}};
    // A negative signal descriptor leaves only the input to poll, so fds[1] is looked at further
    // down only when count is 2.
    int count = stream.signals.fd >= 0 ? 2 : 1;
    int ready = poll(fds, count, waitMilliseconds);
    if (ready <= 0) return;
    if (count == 2 && (fds[1].revents & POLLIN)) handlePendingSignals(stream.signals);
    // Any event counts, not just POLLIN: a closed pipe may report POLLHUP alone, and the read
    // below is what then finds the end.
    if (fds[0].revents == 0) return;
    char data[4096];
    ssize_t got = read(stream.inputFd, data, sizeof data);
    if (got > 0) {
        parseStreamBytes(stream.parser, data, static_cast<std::size_t>(got), stream.input.keys);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file and real errors both end the input; EINTR and EAGAIN leave it open for a
        // later read.
        stream.input.ended = true;
    }
}

bool streamTakeKey(void* context, Text& key) {
    auto& stream = *static_cast<StreamKeyboard*>(context);
    // Looks without blocking, and only once the queue is empty. Keys queued before the input ended
    // are still handed out.
    if (stream.input.keys.empty() && !stream.input.ended) readInput(stream, 0);
    if (stream.input.keys.empty()) return false;
    key = stream.input.keys.front();
    stream.input.keys.pop_front();
    return true;
}

void waitForInput(void* context) { readInput(*static_cast<StreamKeyboard*>(context), -1); }

void streamWaitForKey(void* context) {
    auto& stream = *static_cast<StreamKeyboard*>(context);
    waitForQueuedKey(stream.input, waitForInput, &stream);
}

void streamServiceEvents(void* context) {
    auto& stream = *static_cast<StreamKeyboard*>(context);
    // Serves the signals alone; input bytes stay unread until a key is asked for.
    if (stream.signals.fd >= 0 && eventLookDue(stream.eventLooks)) {
        pollfd fd = {stream.signals.fd, POLLIN, 0};
        if (poll(&fd, 1, 0) > 0) handlePendingSignals(stream.signals);
    }
}

// A scripted input is not typed ahead of time by a person: its keys stay.
void streamDiscardTypedKeys(void* context, int pauseMilliseconds) {
    auto& stream = *static_cast<StreamKeyboard*>(context);
    pauseHandlingSignals(stream.signals, pauseMilliseconds);
}

}  // namespace

// The parser's flags outlive the call, so a CR LF or NUL pair split between two reads is still
// joined.
void parseStreamBytes(StreamKeyParser& parser, const char* data, std::size_t size, std::deque<Text>& keys) {
    for (std::size_t i = 0; i < size; ++i) {
        char byte = data[i];
        // The byte after a NUL is taken as it is, even CR, LF or another NUL: bytes 0, 13, 10 give
        // the extended key 0+13, then Enter.
        if (parser.afterNul) {
            parser.afterNul = false;
            keys.push_back(Text{'\0', byte});
            continue;
        }
        // Worked out before the next line overwrites the flag. Only the LF directly after a CR is
        // dropped: CR LF LF gives two Enters.
        bool lineFeedAfterReturn = parser.afterCarriageReturn && byte == '\n';
        parser.afterCarriageReturn = byte == '\r';
        if (lineFeedAfterReturn) continue;
        if (byte == '\0') {
            parser.afterNul = true;
        } else if (byte == '\n' || byte == '\r') {
            keys.push_back(Text(1, '\r'));
        } else {
            keys.push_back(Text(1, byte));
        }
    }
}

Keyboard streamKeyboard(StreamKeyboard& stream) {
    return Keyboard{
        .context = &stream,
        .takeKey = streamTakeKey,
        .waitForKey = streamWaitForKey,
        .serviceEvents = streamServiceEvents,
        .discardTypedKeys = streamDiscardTypedKeys,
    };
}
