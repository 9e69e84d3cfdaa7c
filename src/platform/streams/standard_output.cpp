#include "platform/streams/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "console/output_buffer.h"

namespace {

// Blocks of 64 KiB, and room past them for a line written in place.
constexpr std::size_t STANDARD_OUTPUT_CAPACITY = (1 << 16) + 1024;

void writeToStandardOutput(void*, const char* data, std::size_t size) { writeAllOrFail(STDOUT_FILENO, data, size); }

[[noreturn]] void endByBrokenPipe() {
    // The reader is gone: end as the default action of SIGPIPE ends a
    // filter, even when the signal was ignored by whoever started us.
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGPIPE);
    _exit(128 + SIGPIPE);
}

}  // namespace

void writeAllOrFail(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking output that is full (a parent that set
            // O_NONBLOCK and reads slowly): wait for room, as a blocking
            // write would. An error or hang-up shows in the next write.
            pollfd room = {fd, POLLOUT, 0};
            poll(&room, 1, -1);
            continue;
        }
        if (written <= 0) throw OutputFailed{written < 0 ? errno : EIO};
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

OutputBuffer& standardOutput() {
    // Made at the first use: a run on the terminal never needs it.
    static OutputBuffer buffer = makeOutputBuffer(STANDARD_OUTPUT_CAPACITY, false, writeToStandardOutput, nullptr);
    return buffer;
}

void reportWriteError(const OutputFailed& failure) {
    if (failure.error == EPIPE) endByBrokenPipe();
    const std::string line = std::string("tripulsarium: write error: ") + std::strerror(failure.error) + "\n";
    ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}
