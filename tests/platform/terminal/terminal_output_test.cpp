// The real terminal's output paths: writes that meet a full non-blocking
// terminal, a signal or a terminal that has gone; the bell; the terminal
// size and its fallback; the terminal given back with a transcript.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <pthread.h>
#include <stdlib.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "platform/session/session_signals.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_output.h"
#include "support/string_output.h"

namespace {

// Reads everything from fd until size bytes have come (or the writer is gone).
std::string readAll(int fd, std::size_t size) {
    std::string received;
    char chunk[4096];
    while (received.size() < size) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) break;
        received.append(chunk, static_cast<std::size_t>(got));
    }
    return received;
}

std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        for (int fd : fds) {
            if (fd >= 0) close(fd);
        }
    }
    int& reader() { return fds[0]; }
    int& writer() { return fds[1]; }
};

// A pseudo terminal's two sides, closed when it goes (a side closed early is
// set to -1).
struct PseudoTerminal {
    int master = -1;
    int slave = -1;
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() { closeBoth(); }
    // Call through ASSERT_NO_FATAL_FAILURE: a side that cannot be opened ends the test.
    void open() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
    }
    void closeBoth() {
        for (int* fd : {&master, &slave}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
    }
};

TEST(TerminalWrite, AFullNonBlockingTerminalIsWaitedFor) {
    Pipe channel;
    fcntl(channel.writer(), F_SETFL, fcntl(channel.writer(), F_GETFL) | O_NONBLOCK);
    const std::string bytes = pattern(1 << 20);  // far more than the pipe holds
    std::string received;
    std::thread drain([&] { received = readAll(channel.reader(), bytes.size()); });
    writeToOutput(channel.writer(), bytes.data(), bytes.size());
    close(channel.writer());  // the reader sees the end, whatever has arrived
    channel.writer() = -1;
    drain.join();
    EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
}

std::atomic<int> interruptions{0};
void countInterruption(int) { ++interruptions; }

// Whether the thread sleeps in a write on fd, as the kernel shows its system
// call ("1 0x4 ..." while it waits in write(4, ...), "running" otherwise).
bool sleepsInWrite(pid_t thread, int fd) {
    const std::string task = "/proc/self/task/" + std::to_string(thread);
    std::ifstream status(task + "/stat");
    std::string stat;
    std::getline(status, stat);
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos || stat.compare(end, 3, ") S") != 0) return false;
    std::ifstream call(task + "/syscall");
    long number = -1, argument = -1;
    call >> number >> std::hex >> argument;
    return call && number == SYS_write && argument == fd;
}

// Waits (at most 10 s, then false) until the thread sleeps in a write on fd.
bool waitUntilWriting(pid_t thread, int fd) {
    for (int i = 0; i < 10000; ++i) {
        if (sleepsInWrite(thread, fd)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(TerminalWrite, ASignalDuringABlockedWriteDoesNotLoseTheRest) {
    struct sigaction action {
    }, previous{};
    action.sa_handler = countInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the blocked write fails with EINTR
    ASSERT_EQ(sigaction(SIGUSR2, &action, &previous), 0);

    Pipe channel;
    // Fill the pipe, so that the next write blocks.
    fcntl(channel.writer(), F_SETFL, O_NONBLOCK);
    std::size_t filled = 0;
    const std::string block = pattern(4096);
    for (ssize_t n; (n = write(channel.writer(), block.data(), block.size())) > 0;)
        filled += static_cast<std::size_t>(n);
    fcntl(channel.writer(), F_SETFL, 0);

    const pthread_t writerThread = pthread_self();
    const pid_t writerTask = gettid();
    const std::string tail = "the rest of the update";
    std::string received;
    bool blockedBefore = false, blockedAfter = false;
    interruptions = 0;
    // The signal comes while the write is seen waiting; the pipe is drained
    // only once the handler has run and the writer waits again, so that the
    // rest can only have come through the write after the interrupted one.
    std::thread other([&] {
        blockedBefore = waitUntilWriting(writerTask, channel.writer());
        pthread_kill(writerThread, SIGUSR2);
        while (blockedBefore && interruptions == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        blockedAfter = blockedBefore && waitUntilWriting(writerTask, channel.writer());
        received = readAll(channel.reader(), filled + tail.size());
    });
    writeToOutput(channel.writer(), tail.data(), tail.size());
    close(channel.writer());
    channel.writer() = -1;
    other.join();
    sigaction(SIGUSR2, &previous, nullptr);
    EXPECT_TRUE(blockedBefore) << "the write never waited";
    EXPECT_TRUE(blockedAfter) << "the write did not wait again after the signal";
    EXPECT_EQ(interruptions, 1);
    ASSERT_EQ(received.size(), filled + tail.size());
    EXPECT_EQ(received.substr(filled), tail);
}

TEST(TerminalWrite, AGoneTerminalEndsTheWriteQuietly) {
    // A pseudo terminal whose other side has closed: EIO.
    PseudoTerminal terminal;
    ASSERT_NO_FATAL_FAILURE(terminal.open());
    close(terminal.master);
    terminal.master = -1;
    const std::string bytes = pattern(100000);
    writeToOutput(terminal.slave, bytes.data(), bytes.size());  // returns, neither hangs nor throws
    terminal.closeBoth();

    // A pipe whose reader has gone, with SIGPIPE ignored as the program has it.
    auto previous = signal(SIGPIPE, SIG_IGN);
    Pipe channel;
    close(channel.reader());
    channel.reader() = -1;
    writeToOutput(channel.writer(), bytes.data(), bytes.size());
    signal(SIGPIPE, previous);
}

// A screen that shows on a pseudo terminal of the given size.
class TerminalOnPty : public testing::Test {
protected:
    void open(unsigned short rows, unsigned short columns) {
        ASSERT_NO_FATAL_FAILURE(terminal.open());
        winsize size{};
        size.ws_row = rows;
        size.ws_col = columns;
        ASSERT_EQ(ioctl(terminal.slave, TIOCSWINSZ, &size), 0);
        modes.screenFd = terminal.slave;
        screenOnPty.modes = &modes;
        screenOnPty.renderer.strings = ecmaTerminalStrings();
        blankScreenModel(screen);
        screenOnPty.model = &screen;
        display = terminalDisplay(screenOnPty);
    }
    // What the terminal has received so far.
    std::string shown() {
        std::string bytes;
        char chunk[4096];
        fcntl(terminal.master, F_SETFL, O_NONBLOCK);
        for (ssize_t got; (got = read(terminal.master, chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(got));
        return bytes;
    }
    PseudoTerminal terminal;
    TerminalModes modes;
    TerminalScreen screenOnPty;
    ScreenModel screen;
    Display display;
};

TEST_F(TerminalOnPty, TheBellGoesOutWithTheNextUpdate) {
    open(25, 80);
    display.present(display.context, screen);
    ASSERT_EQ(shown().find('\a'), std::string::npos);
    display.bell(display.context);
    display.present(display.context, screen);
    EXPECT_EQ(shown(), "\a");
}

// Scrolls count rows through the bottom row of the screen, each its own text.
void scrollRows(Display& display, ScreenModel& screen, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string text = "row " + std::to_string(i) + " of a long output, with a symbol at column 60";
        writeScreenCells(screen, SCROLL_REGION_ROWS, 1, reinterpret_cast<const std::uint8_t*>(text.data()),
                         static_cast<int>(text.size()));
        display.rowsScrolling(display.context, screen);
        scrollScreenModel(screen);
    }
}

// A long output sends a frame once the renderer's buffer is full and the
// terminal takes more, but never soon after the last one: the screen's time
// of the last write stands for the clock here (far ahead: never due).
TEST_F(TerminalOnPty, ALongOutputSendsNoFrameSoonAfterTheLast) {
    open(25, 80);
    display.present(display.context, screen);
    shown();  // the master reads without blocking from here on
    std::atomic<bool> draining{true};
    std::atomic<std::size_t> drained{0};
    std::thread drain([&] {
        char chunk[4096];
        for (;;) {
            const ssize_t got = read(terminal.master, chunk, sizeof chunk);
            if (got > 0) {
                drained += static_cast<std::size_t>(got);
            } else if (!draining) {
                return;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });

    screenOnPty.lastDrawnAt = std::numeric_limits<std::int64_t>::max() / 2;
    scrollRows(display, screen, 3000);  // some 200 KB of rows
    const std::int64_t lastDrawn = screenOnPty.lastDrawnAt;
    screenOnPty.lastDrawnAt = -1;  // never drawn: the next full buffer goes out
    scrollRows(display, screen, 3000);
    const std::int64_t drawn = screenOnPty.lastDrawnAt;
    display.present(display.context, screen);
    // The terminal gets the frame and the last page, however slowly it is
    // drained.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (drained <= RENDER_BUFFER_BOUND && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    draining = false;
    drain.join();
    EXPECT_EQ(lastDrawn, std::numeric_limits<std::int64_t>::max() / 2) << "a frame went out too soon";
    EXPECT_GE(drawn, 0) << "no frame went out";
    EXPECT_GT(drained.load(), RENDER_BUFFER_BOUND);
}

TEST_F(TerminalOnPty, TheTerminalSizeOrItsFallback) {
    const struct {
        unsigned short rows, columns;
        int seenRows, seenColumns;
        bool tooSmall;
    } cases[] = {
        {25, 80, 25, 80, false}, {40, 132, 40, 132, false},
        {20, 60, 20, 60, true},  {0, 0, 25, 80, false},  // a terminal that does not know its size
        {0, 132, 25, 80, false},
    };
    for (const auto& c : cases) {
        terminal.closeBoth();
        screenOnPty = TerminalScreen{};
        open(c.rows, c.columns);
        EXPECT_EQ(screenOnPty.rows, c.seenRows) << c.rows << "x" << c.columns;
        EXPECT_EQ(screenOnPty.columns, c.seenColumns) << c.rows << "x" << c.columns;
        EXPECT_EQ(screenOnPty.tooSmall, c.tooSmall) << c.rows << "x" << c.columns;
        EXPECT_EQ(shown().find("80 x 25") != std::string::npos, c.tooSmall);  // the notice
    }
}

TEST(TerminalSize, OutputThatIsNoTerminalCountsAsTheFullScreen) {
    Pipe channel;
    TerminalModes modes;
    modes.screenFd = channel.writer();
    TerminalScreen screenOnPty;
    screenOnPty.modes = &modes;
    screenOnPty.renderer.strings = ecmaTerminalStrings();
    terminalDisplay(screenOnPty);
    EXPECT_EQ(screenOnPty.rows, SCREEN_ROWS);
    EXPECT_EQ(screenOnPty.columns, SCREEN_COLUMNS);
    EXPECT_FALSE(screenOnPty.tooSmall);
}

// With a transcript (an ending signal, a stop): what was written so far goes
// out and the terminal of standard input gets its modes back.
TEST(GiveBackTerminal, FlushesTheTranscriptAndRestoresTheModes) {
    PseudoTerminal terminal;
    ASSERT_NO_FATAL_FAILURE(terminal.open());
    const int slave = terminal.slave;

    TerminalSession session;
    std::string written;
    session.transcript.buffer.flush = appendToString;
    session.transcript.buffer.context = &written;
    session.modes.fd = slave;
    ASSERT_EQ(tcgetattr(slave, &session.modes.saved), 0);
    enterTerminalModes(session.modes);
    termios modes{};
    tcgetattr(slave, &modes);
    ASSERT_EQ(modes.c_lflag & ICANON, 0u);

    const std::string waiting = "Enter Starting Date for Chart (EX 1,12,1988):? 3,5,19\n";
    appendOutput(session.transcript.buffer, waiting);
    giveBackTerminal(session);
    disarmCrashRestore();
    EXPECT_EQ(written, waiting);
    EXPECT_EQ(session.transcript.buffer.size, 0u);
    tcgetattr(slave, &modes);
    EXPECT_EQ(modes.c_lflag, session.modes.saved.c_lflag);
    EXPECT_EQ(modes.c_iflag, session.modes.saved.c_iflag);
    EXPECT_FALSE(session.modes.active);
}

}  // namespace
