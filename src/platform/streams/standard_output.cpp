#include "platform/streams/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "console/output_buffer.h"
#include "platform/events/default_action.h"

namespace {

// Blocks of 64 KiB, and room past them for a line written in place.
constexpr std::size_t STANDARD_OUTPUT_CAPACITY = (1 << 16) + 1024;

[[noreturn]] void endByBrokenPipe() {
    // The reader is gone: end as the default action of SIGPIPE ends a
    // filter, even when the signal was ignored by whoever started us.
    endByDefaultAction(SIGPIPE);
}

}  // namespace

std::size_t writeUntilSignal(int fd, const char* data, std::size_t size, int signalFd, int stallMilliseconds) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking output that is full (a parent that set
            // O_NONBLOCK and reads slowly, or the transcript's own pipe
            // description): wait for room, as a blocking write would, or
            // for a signal. An error or hang-up shows in the next write.
            pollfd fds[2] = {{fd, POLLOUT, 0}, {signalFd, POLLIN, 0}};
            const int ready = poll(fds, 2, stallMilliseconds);
            if (ready == 0 || (fds[1].revents & POLLIN) != 0) return done;
            continue;
        }
        if (written <= 0) throw OutputFailed{written < 0 ? errno : EIO};
        done += static_cast<std::size_t>(written);
    }
    return done;
}

void writeAllOrFail(int fd, const char* data, std::size_t size) { writeUntilSignal(fd, data, size, -1, -1); }

int nonBlockingPipe(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return fd;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const int own = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return own >= 0 ? own : fd;
}

void writeToDescriptor(void* context, const char* data, std::size_t size) {
    writeAllOrFail(*static_cast<int*>(context), data, size);
}

OutputBuffer& standardOutput() {
    // Made at the first use: a run on the terminal never needs it.
    static int descriptor = STDOUT_FILENO;
    static OutputBuffer buffer = makeOutputBuffer(STANDARD_OUTPUT_CAPACITY, false, writeToDescriptor, &descriptor);
    return buffer;
}

void reportWriteError(const OutputFailed& failure) {
    if (failure.error == EPIPE) endByBrokenPipe();
    const std::string line = std::string("tripulsarium: write error: ") + std::strerror(failure.error) + "\n";
    ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}
