// Standard output's writes on a full non-blocking pipe and on a failing one,
// the wait that ends at a signal or a reader that takes nothing, and the
// pipe's own non-blocking descriptor.
#include "platform/streams/standard_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(StandardOutput, AFullNonBlockingPipeIsWaitedFor) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    std::string bytes(1 << 20, '\0');  // far more than the pipe holds
    // The period of 23 shares no factor with a power of two, so a lost or repeated block of 16384
    // bytes shifts the letters by 8 (16384 % 23) and the comparison fails.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    std::string received;
    // A slow reader: the writer meets a full pipe again and again.
    std::thread reader([&] {
        char chunk[16384];
        for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;) {
            received.append(chunk, static_cast<std::size_t>(got));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // An OutputFailed leaving the test here would destroy a thread not yet joined, which
    // terminates the program, so it is only noted.
    bool failed = false;
    try {
        writeAllOrFail(fds[1], bytes.data(), bytes.size());
    } catch (const OutputFailed&) {
        failed = true;
    }
    // The reader's loop ends at end of file, which needs the write end closed; joining first would
    // wait forever.
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
}

TEST(StandardOutput, AClosedNonBlockingPipeStillFails) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    close(fds[0]);
    // By default SIGPIPE would end the test program at the write; ignored, it leaves the write to
    // fail with EPIPE.
    auto previous = signal(SIGPIPE, SIG_IGN);
    const std::string bytes(1 << 17, 'x');
    // Stays 0 when nothing is thrown, so a quiet return fails the check too.
    int error = 0;
    try {
        writeAllOrFail(fds[1], bytes.data(), bytes.size());
    } catch (const OutputFailed& failure) {
        error = failure.error;
    }
    signal(SIGPIPE, previous);
    close(fds[1]);
    EXPECT_EQ(error, EPIPE);
}

// A pipe that nobody reads, and what a write into it took before it ended.
struct UnreadPipe {
    int fds[2] = {-1, -1};
    UnreadPipe() {
        EXPECT_EQ(pipe(fds), 0);
        fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    }
    ~UnreadPipe() {
        close(fds[0]);
        close(fds[1]);
    }
    // All the pipe holds, read without waiting.
    std::string drained() {
        fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
        std::string bytes;
        char chunk[16384];
        for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;) bytes.append(chunk, std::size_t(got));
        return bytes;
    }
};

std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

// Once the pipe is full, a readable signal descriptor ends the wait for room:
// what went out is the start of the bytes, and the count says how much.
TEST(StandardOutput, AWaitForRoomEndsWhenTheSignalDescriptorIsReadable) {
    UnreadPipe channel;
    const int signalFd = eventfd(0, EFD_CLOEXEC);
    ASSERT_GE(signalFd, 0);
    const std::string bytes = patterned(1 << 20);
    const std::uint64_t one = 1;
    ASSERT_EQ(write(signalFd, &one, sizeof one), ssize_t(sizeof one));
    const std::size_t done = writeUntilSignal(channel.fds[1], bytes.data(), bytes.size(), signalFd, -1);
    close(signalFd);
    const std::string taken = channel.drained();
    EXPECT_GT(done, 0u);
    EXPECT_LT(done, bytes.size());
    EXPECT_EQ(taken.size(), done);
    EXPECT_TRUE(taken == bytes.substr(0, done));
}

// With a stall limit, a reader that takes nothing ends the wait; without one,
// and with room enough, everything goes out and the count is the size.
TEST(StandardOutput, AWaitForRoomEndsAfterTheStallLimit) {
    UnreadPipe channel;
    const std::string bytes = patterned(1 << 20);
    const std::size_t done = writeUntilSignal(channel.fds[1], bytes.data(), bytes.size(), -1, 10);
    EXPECT_GT(done, 0u);
    EXPECT_LT(done, bytes.size());
    EXPECT_EQ(channel.drained().size(), done);
    const std::string few = patterned(1000);
    EXPECT_EQ(writeUntilSignal(channel.fds[1], few.data(), few.size(), -1, 10), few.size());
    EXPECT_TRUE(channel.drained() == few);
}

// A pipe gets a descriptor of its own that does not block, writing into the
// same pipe, and the descriptor it was given keeps its flags; anything else
// is left as it is.
TEST(StandardOutput, APipeIsWrittenThroughANonBlockingDescriptorOfItsOwn) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int own = nonBlockingPipe(fds[1]);
    ASSERT_NE(own, fds[1]);
    EXPECT_NE(fcntl(own, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(fcntl(fds[1], F_GETFL) & O_NONBLOCK, 0);
    ASSERT_EQ(write(own, "abc", 3), 3);
    char got[3];
    ASSERT_EQ(read(fds[0], got, 3), 3);
    EXPECT_EQ(std::string(got, 3), "abc");
    close(own);
    close(fds[0]);
    close(fds[1]);

    const int file = open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    EXPECT_EQ(nonBlockingPipe(file), file);
    close(file);
}

}  // namespace
