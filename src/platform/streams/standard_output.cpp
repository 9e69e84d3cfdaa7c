#include "platform/streams/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t BUFFER_SIZE = 1 << 16;
char buffer[BUFFER_SIZE];
std::size_t buffered = 0;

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

void writeStandardOutput(void*, const char* data, std::size_t size) {
    if (buffered + size > BUFFER_SIZE) flushStandardOutput();
    if (size >= BUFFER_SIZE) {
        writeAllOrFail(STDOUT_FILENO, data, size);
        return;
    }
    std::memcpy(buffer + buffered, data, size);
    buffered += size;
}

void flushStandardOutput() {
    const std::size_t size = buffered;
    buffered = 0;  // a failure leaves nothing to write again
    writeAllOrFail(STDOUT_FILENO, buffer, size);
}

void reportWriteError(const OutputFailed& failure) {
    if (failure.error == EPIPE) endByBrokenPipe();
    const std::string line = std::string("tripulsarium: write error: ") + std::strerror(failure.error) + "\n";
    ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}
