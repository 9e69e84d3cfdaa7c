// Standard output's writes on a full non-blocking pipe and on a failing one.
#include "platform/streams/standard_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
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

}  // namespace
