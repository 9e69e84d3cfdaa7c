/*
 * Tests the printer device against a scripted system, so no printer and no real clock is needed.
 * The device reaches the system through a table of callbacks, which get the script as their
 * context, return the results it holds and record what they were asked. A test sets the script,
 * opens the device, writes or closes, and then compares the error number with the records. The
 * clock is a plain number, so deadlines and pauses can be checked to the millisecond. Write
 * results are used up in order, so they must be in place before the write they are meant for.
 */
#include "platform/printer/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/file.h>

#include <cerrno>
#include <deque>
#include <set>

#include <gtest/gtest.h>

namespace {

// A scripted system: files that exist, one open result, a script of write
// results and a clock that only the waits move.
struct ScriptedSystem {
    // By default the first device path and its folders exist and nothing fails, so a test changes
    // only what it is about.
    std::set<std::string> existing = {"/dev", "/dev/usb", "/dev/usb/lp0"};
    // The errno that an open fails with; 0 lets it succeed. lockError works the same way.
    int openError = 0;
    std::string openedPath;
    int openedFlags = 0;
    int lockError = 0;
    int lockOperation = 0;
    // When false, the status request fails with ENOTTY, as it does on a file or pipe that is no
    // printer port.
    bool hasStatus = true;
    // A ready printer: LP_PERRORP is set while there is no error, and LP_PSELECD while the printer
    // is on line.
    int statusBits = LP_PERRORP | LP_PSELECD;
    // The argument of each call in order: 1 switches the abort on, 0 clears it.
    std::vector<int> abortCalls;
    bool abortRefused = false;  // the driver answers the status but not LPABORT
    bool terminal = false;
    int rawCalls = 0;
    int brokenPipeIgnored = 0;
    std::vector<int> closedFds;
    int closeError = 0;  // errno of every close, 0: it succeeds

    struct WriteResult {
        long taken;  // bytes taken; -1 fails with error
        int error;
    };
    std::deque<WriteResult> writes;  // when empty, every byte is taken
    Text written;
    long long now = 0;
    int waitMilliseconds = 0;  // what each wait takes on the clock
    std::vector<int> waits;    // the time asked of each wait
    std::vector<int> wakeFds;  // the descriptor each wait also watched
    int sleptMilliseconds = 0;
};

// Only a number to recognise in closedFds; no real descriptor stands behind it.
constexpr int FD = 7;

ScriptedSystem& scripted(void* context) { return *static_cast<ScriptedSystem*>(context); }

// The callbacks capture nothing and find the script through the context pointer, so the script
// must outlive the returned table.
PrinterSystem scriptedSystem(ScriptedSystem& script) {
    PrinterSystem system;
    system.context = &script;
    system.exists = [](void* c, const char* path) { return scripted(c).existing.count(path) > 0; };
    system.open = [](void* c, const char* path, int flags) {
        ScriptedSystem& s = scripted(c);
        // Recorded before the failure is returned, so that a refused open can be inspected as
        // well.
        s.openedPath = path;
        s.openedFlags = flags;
        if (s.openError != 0) {
            errno = s.openError;
            return -1;
        }
        return FD;
    };
    system.write = [](void* c, int, const char* data, unsigned long size) -> long {
        ScriptedSystem& s = scripted(c);
        // An empty script takes the whole rest, so a test scripts only the writes that matter and
        // the step can still finish.
        ScriptedSystem::WriteResult result{static_cast<long>(size), 0};
        if (!s.writes.empty()) {
            result = s.writes.front();
            s.writes.pop_front();
        }
        if (result.taken < 0) {
            errno = result.error;
            return -1;
        }
        // A scripted count may exceed what is offered: with 1 byte left, a result of 2 takes 1.
        // Without the limit the append would read past the data.
        long taken = std::min<long>(result.taken, static_cast<long>(size));
        s.written.append(data, static_cast<std::size_t>(taken));
        return taken;
    };
    system.waitWritable = [](void* c, int, int wakeFd, int milliseconds) {
        ScriptedSystem& s = scripted(c);
        s.waits.push_back(milliseconds);
        s.wakeFds.push_back(wakeFd);
        // The wait costs the time asked or waitMilliseconds, whichever is less. The value 1 thus
        // acts like a poll that answers almost at once, and a huge value like a wait that runs its
        // full time.
        s.now += std::min(milliseconds, s.waitMilliseconds);
        // Reports ready even after a wait of full length; whether bytes are taken is decided by
        // the write script alone.
        return 1;
    };
    system.sleep = [](void* c, int milliseconds) {
        scripted(c).now += milliseconds;
        // Kept apart from the waits, so a test can tell a pause of the device from a wait for the
        // descriptor.
        scripted(c).sleptMilliseconds += milliseconds;
    };
    system.nowMilliseconds = [](void* c) { return scripted(c).now; };
    system.lock = [](void* c, int, int operation) {
        ScriptedSystem& s = scripted(c);
        s.lockOperation = operation;
        if (s.lockError != 0) {
            errno = s.lockError;
            return -1;
        }
        return 0;
    };
    system.getStatus = [](void* c, int, int* status) {
        ScriptedSystem& s = scripted(c);
        if (!s.hasStatus) {
            errno = ENOTTY;
            return -1;
        }
        *status = s.statusBits;
        return 0;
    };
    system.setAbort = [](void* c, int, int abort) {
        // Recorded even when the driver refuses, so the attempt itself can be checked.
        scripted(c).abortCalls.push_back(abort);
        if (scripted(c).abortRefused) {
            errno = EINVAL;
            return -1;
        }
        return 0;
    };
    system.isTerminal = [](void* c, int) { return scripted(c).terminal; };
    system.makeRaw = [](void* c, int) {
        ++scripted(c).rawCalls;
        return 0;
    };
    system.ignoreBrokenPipe = [](void* c) { ++scripted(c).brokenPipeIgnored; };
    system.close = [](void* c, int fd) {
        scripted(c).closedFds.push_back(fd);
        if (scripted(c).closeError == 0) return 0;
        errno = scripted(c).closeError;
        return -1;
    };
    return system;
}

struct PrinterDeviceTest : ::testing::Test {
    ScriptedSystem system;
    PrinterDeviceContext context;
    PrinterDevice device;

    void SetUp() override {
        context.system = scriptedSystem(system);
        context.devicePaths = {"/dev/usb/lp0", "/dev/lp0"};
        context.stepDeadlineMilliseconds = 1000;
        // The device works on this context and not on a copy made here: tests change the paths,
        // the callbacks and the signals after SetUp and the device follows them.
        device = realPrinterDevice(context);
    }

    ErrorNumber open() { return device.open(device.context, "chart"); }

    // Writes the text; returns the ErrorNumber (0 when all was taken) and the count.
    ErrorNumber write(const Text& text, std::size_t* taken = nullptr) {
        ErrorNumber failure = 0;
        std::size_t count = device.writeStep(device.context, text.data(), text.size(), &failure);
        if (taken != nullptr) *taken = count;
        if (failure == 0) {
            // A step without an error must have taken everything; a smaller count is allowed only
            // together with an error number.
            EXPECT_EQ(count, text.size());
        }
        return failure;
    }
};

TEST_F(PrinterDeviceTest, OpensTheFirstPathThatExists) {
    struct Case {
        std::set<std::string> existing;
        std::string opened;
    };
    // A device that exists goes before a folder that exists: with /dev/usb and /dev/lp0 present
    // but no /dev/usb/lp0, the second path is opened. With nothing there at all, the first path is
    // tried.
    const std::vector<Case> cases = {
        {{"/dev", "/dev/usb", "/dev/usb/lp0", "/dev/lp0"}, "/dev/usb/lp0"},
        {{"/dev", "/dev/lp0"}, "/dev/lp0"},
        {{"/dev", "/dev/usb", "/dev/lp0"}, "/dev/lp0"},
        // None exists: the first whose folder does.
        {{"/dev"}, "/dev/lp0"},
        {{"/dev", "/dev/usb"}, "/dev/usb/lp0"},
        {{}, "/dev/usb/lp0"},
    };
    for (const Case& c : cases) {
        system.existing = c.existing;
        EXPECT_EQ(open(), 0);
        EXPECT_EQ(system.openedPath, c.opened);
        device.close(device.context);
    }
}

TEST_F(PrinterDeviceTest, OpenSetsUpTheDevice) {
    // Makes the open switch to raw mode, which a device that is no terminal does not get.
    system.terminal = true;
    ASSERT_EQ(open(), 0);
    // O_NONBLOCK makes a busy device answer EAGAIN instead of blocking the write, and the step
    // deadline depends on that.
    EXPECT_EQ(system.openedFlags, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    EXPECT_EQ(system.lockOperation, LOCK_EX | LOCK_NB);
    // With the abort on, the parallel port driver returns an error to the writer when the printer
    // has a fault, instead of trying on by itself.
    EXPECT_EQ(system.abortCalls, std::vector<int>{1});
    EXPECT_EQ(system.rawCalls, 1);
    // Without this, writing to a pipe whose reader has gone would end the process by SIGPIPE;
    // ignored, the write fails with EPIPE and can be turned into an error number.
    EXPECT_EQ(system.brokenPipeIgnored, 1);
    device.close(device.context);
    EXPECT_EQ(system.abortCalls, (std::vector<int>{1, 0}));  // cleared at close
    EXPECT_EQ(system.closedFds, std::vector<int>{FD});
    device.close(device.context);  // a second close does nothing
    EXPECT_EQ(system.closedFds.size(), 1u);
}

// A close that fails (the last bytes of a file on a full disk or a network
// file system not stored) is told; the descriptor is gone either way, and an
// interrupted close is no failure.
TEST_F(PrinterDeviceTest, FailedCloseIsToldAndTheDeviceIsClosed) {
    const struct {
        int error;
        ErrorNumber number;
    } cases[] = {{EIO, DEVICE_IO_ERROR}, {ENOSPC, OUT_OF_PAPER}, {EDQUOT, DEVICE_IO_ERROR}, {EINTR, 0}};
    for (const auto& c : cases) {
        system.closedFds.clear();
        system.closeError = c.error;
        ASSERT_EQ(open(), 0);
        EXPECT_EQ(device.close(device.context), c.number) << c.error;
        EXPECT_EQ(system.closedFds, std::vector<int>{FD});
        // The scripted close would still report its error, so a 0 shows that the system was not
        // asked again.
        EXPECT_EQ(device.close(device.context), 0) << "closed already";
    }
}

TEST_F(PrinterDeviceTest, DeviceWithoutStatusGetsNoAbortAndNoRawModeUnlessATerminal) {
    system.hasStatus = false;
    ASSERT_EQ(open(), 0);
    EXPECT_TRUE(system.abortCalls.empty());
    EXPECT_EQ(system.rawCalls, 0);
    device.close(device.context);
    EXPECT_TRUE(system.abortCalls.empty());
}

TEST_F(PrinterDeviceTest, AbortRefusedIsNotClearedAtClose) {
    system.abortRefused = true;
    ASSERT_EQ(open(), 0);  // the device is still usable
    EXPECT_EQ(system.abortCalls, std::vector<int>{1});
    device.close(device.context);
    // The abort was never in force, so the close has nothing to clear and sends no 0.
    EXPECT_EQ(system.abortCalls, std::vector<int>{1});
    EXPECT_EQ(system.closedFds, std::vector<int>{FD});
}

TEST_F(PrinterDeviceTest, OpenFailuresMapToErrorNumbers) {
    struct Case {
        int error;
        // Makes a difference for ENOENT: with the folder there the device is unavailable, without
        // it the path is not found.
        bool folderExists;
        ErrorNumber number;
    };
    const std::vector<Case> cases = {
        {ENXIO, true, DEVICE_UNAVAILABLE},    {ENODEV, true, DEVICE_UNAVAILABLE}, {ENOENT, true, DEVICE_UNAVAILABLE},
        {ENOENT, false, PATH_NOT_FOUND},      {ENOTDIR, true, PATH_NOT_FOUND},    {ELOOP, true, PATH_NOT_FOUND},
        {ENAMETOOLONG, true, PATH_NOT_FOUND}, {EACCES, true, PATH_ACCESS_ERROR},  {EPERM, true, PATH_ACCESS_ERROR},
        {EROFS, true, PATH_ACCESS_ERROR},     {EISDIR, true, PATH_ACCESS_ERROR},  {EBUSY, true, PERMISSION_DENIED},
        {EMFILE, true, TOO_MANY_FILES},       {ENFILE, true, TOO_MANY_FILES},     {EINVAL, true, TOO_MANY_FILES},
        {ENOMEM, true, TOO_MANY_FILES},
    };
    // A single path, so that the folder in question is /dev/usb in every row.
    context.devicePaths = {"/dev/usb/lp0"};
    for (const Case& c : cases) {
        system.existing = c.folderExists ? std::set<std::string>{"/dev", "/dev/usb"} : std::set<std::string>{"/dev"};
        system.openError = c.error;
        EXPECT_EQ(open(), c.number) << "errno " << c.error;
        // The same mapping asked directly, which tells a wrong table from a device that does not
        // use it.
        EXPECT_EQ(openFailureNumber(c.error, c.folderExists), c.number);
    }
    // A failed open yields no descriptor, so there must be nothing to close.
    EXPECT_TRUE(system.closedFds.empty());
}

TEST_F(PrinterDeviceTest, LockHeldByAnotherProcessIs70) {
    system.lockError = EWOULDBLOCK;
    EXPECT_EQ(open(), PERMISSION_DENIED);
    // The lock is taken on the opened descriptor, so a refused lock has to close it again or it
    // would leak.
    EXPECT_EQ(system.closedFds, std::vector<int>{FD});
    // A device that cannot be locked at all is still used.
    system.lockError = EINVAL;
    EXPECT_EQ(open(), 0);
}

TEST_F(PrinterDeviceTest, ShortWritesContinueWithTheRest) {
    ASSERT_EQ(open(), 0);
    // The step takes 3 bytes, is interrupted, takes 2, and the empty script then takes the last 5.
    // The interruption is tried again at once, which is why no wait may be recorded.
    system.writes = {{3, 0}, {-1, EINTR}, {2, 0}};
    EXPECT_EQ(write("abcdefghij"), 0);
    EXPECT_EQ(system.written, "abcdefghij");
    EXPECT_TRUE(system.waits.empty());
}

// A device whose poll answers at once, as the parallel port driver does,
// and that still takes nothing, is tried again only every 20 ms; one that
// takes bytes after its wait, as a pipe does once its reader has read, is
// written again at once.
TEST_F(PrinterDeviceTest, BusyDeviceReadyAtOnceIsTriedEvery20Milliseconds) {
    ASSERT_EQ(open(), 0);
    int served = 0;
    context.whileWaiting = [](void* c) { ++*static_cast<int*>(c); };
    context.whileWaitingContext = &served;
    system.waitMilliseconds = 1;
    // After 2 bytes come three attempts that take nothing; a write that returns 0 counts as busy
    // just like EAGAIN. The three waits move the clock by 3 ms and the pauses by the other 38,
    // which makes 41.
    system.writes = {{2, 0}, {-1, EAGAIN}, {0, 0}, {-1, EWOULDBLOCK}};
    EXPECT_EQ(write("abcd"), 0);
    EXPECT_EQ(system.written, "abcd");
    EXPECT_EQ(system.waits.size(), 3u);
    // Called once for each wait, so the program goes on being served while the printer is busy.
    EXPECT_EQ(served, 3);
    // Attempts at 0, 1 (after the first wait), 21 and 41 ms.
    EXPECT_EQ(system.now, 1 + 2 * PRINTER_SHORTEST_WAIT_MILLISECONDS);
}

TEST_F(PrinterDeviceTest, DeviceThatTakesBytesAfterItsWaitIsNotSleptFor) {
    ASSERT_EQ(open(), 0);
    system.waitMilliseconds = 1;
    // Each busy answer is followed by a write that takes bytes, so each EAGAIN counts as a first
    // one and needs no pause.
    system.writes = {{-1, EAGAIN}, {2, 0}, {-1, EAGAIN}, {2, 0}};
    EXPECT_EQ(write("abcd"), 0);
    EXPECT_EQ(system.written, "abcd");
    EXPECT_EQ(system.waits.size(), 2u);
    EXPECT_EQ(system.sleptMilliseconds, 0);
}

// A pending signal (Ctrl+C) wakes the wait and is handled right after it,
// whatever the rationed look at the console's events would say.
TEST_F(PrinterDeviceTest, SignalDuringAWaitIsHandledAtOnce) {
    ASSERT_EQ(open(), 0);
    int handled = 0;
    // Counts its calls and throws at the second, so the break passes out of the write step to the
    // caller.
    context.signals = SignalEvents{.fd = 9, .context = &handled, .handlePending = [](void* c) {
                                       if (++*static_cast<int*>(c) == 2) throw BreakRequest{};
                                   }};
    system.waitMilliseconds = 1;
    // One busy answer more than is used: the break after the second wait must come before a third
    // attempt.
    system.writes = {{-1, EAGAIN}, {-1, EAGAIN}, {-1, EAGAIN}};
    EXPECT_THROW(write("abcd"), BreakRequest);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(system.waits.size(), 2u);
    // The signal descriptor is handed to each wait, so a signal can end it early.
    EXPECT_EQ(system.wakeFds, (std::vector<int>{9, 9}));
}

TEST_F(PrinterDeviceTest, StepDeadlineEndsTheWait) {
    struct Case {
        bool hasStatus;
        int statusBits;
        ErrorNumber number;
    };
    // At the deadline only a lack of paper changes the answer; a printer that reports an error
    // still gives the timeout.
    const std::vector<Case> cases = {
        {false, 0, DEVICE_TIMEOUT},
        {true, LP_PERRORP | LP_PSELECD, DEVICE_TIMEOUT},
        {true, LP_PSELECD, DEVICE_TIMEOUT},  // the status says error
        {true, LP_POUTPA | LP_PSELECD, OUT_OF_PAPER},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(open(), 0);
        system.hasStatus = c.hasStatus;
        system.statusBits = c.statusBits;
        // The clock starts anew in each row, so that the 1000 below is the time of this step
        // alone.
        system.now = 0;
        system.waits.clear();
        // Each wait now costs exactly the time asked, so ten waits fill the deadline of 1000 ms,
        // 100 ms each on average.
        system.waitMilliseconds = 1000000;  // the device never becomes writable
        // More busy answers than the deadline leaves room for; if they ran out, the empty script
        // would take the rest and the step would succeed.
        system.writes = std::deque<ScriptedSystem::WriteResult>(50, {-1, EAGAIN});
        // One byte goes through first, so the count returned with the timeout must be 1 and not 0.
        system.writes.push_front({1, 0});
        std::size_t taken = 0;
        EXPECT_EQ(write("abc", &taken), c.number);
        EXPECT_EQ(taken, 1u);
        EXPECT_EQ(system.now, 1000);          // the whole deadline, no more
        EXPECT_EQ(system.waits.size(), 10u);  // in waits short enough to serve Ctrl+C
        device.close(device.context);
    }
}

TEST_F(PrinterDeviceTest, WriteFailuresMapToErrorNumbers) {
    struct Case {
        int error;
        bool hasStatus;
        int statusBits;
        ErrorNumber number;
    };
    const int ready = LP_PERRORP | LP_PSELECD;
    // ENOSPC means out of paper whatever the status says. For EIO and EPIPE the status goes first,
    // so EPIPE with the paper out is reported as out of paper; only when there is no status does
    // EPIPE become a device fault.
    const std::vector<Case> cases = {
        {ENOSPC, false, 0, OUT_OF_PAPER},
        {ENOSPC, true, ready, OUT_OF_PAPER},
        {EIO, true, LP_POUTPA | LP_PSELECD, OUT_OF_PAPER},
        {EIO, true, 0, DEVICE_TIMEOUT},         // off line
        {EIO, true, LP_PSELECD, DEVICE_FAULT},  // error
        {EIO, false, 0, DEVICE_FAULT},          // no status
        {EIO, true, ready, DEVICE_IO_ERROR},    // a status that names nothing
        {EPIPE, false, 0, DEVICE_FAULT},
        {ENODEV, false, 0, DEVICE_FAULT},
        {EPIPE, true, LP_POUTPA | LP_PSELECD, OUT_OF_PAPER},
        {EBADF, false, 0, DEVICE_IO_ERROR},
        {EINVAL, true, ready, DEVICE_IO_ERROR},
        {EFAULT, false, 0, DEVICE_IO_ERROR},
    };
    // Opened once for all rows: a failed step leaves the device open, and the next one can write
    // again.
    ASSERT_EQ(open(), 0);
    for (const Case& c : cases) {
        system.hasStatus = c.hasStatus;
        system.statusBits = c.statusBits;
        system.written.clear();
        // The error comes after 2 bytes were taken, so the step has to return both the number and
        // the count, which tells the caller where to go on.
        system.writes = {{2, 0}, {-1, c.error}};
        std::size_t taken = 0;
        EXPECT_EQ(write("abcd", &taken), c.number) << "errno " << c.error << " status " << c.statusBits;
        EXPECT_EQ(taken, 2u);
        EXPECT_EQ(system.written, "ab");
    }
}

TEST(PrinterStatusTest, StatusBitsAreReadErrorLineFirst) {
    struct Case {
        int bits;
        PrinterStatus status;
    };
    // With LP_PERRORP set the printer is ready, even if LP_PBUSY is set too. With it clear, paper
    // is looked at first, then LP_PSELECD: the value 0 is therefore off line, and LP_PSELECD alone
    // leaves only the general error.
    const std::vector<Case> cases = {
        {LP_PERRORP | LP_PSELECD, PrinterStatus::Ready},
        {LP_PERRORP | LP_PSELECD | LP_PBUSY, PrinterStatus::Ready},
        {LP_POUTPA | LP_PSELECD, PrinterStatus::OutOfPaper},
        {LP_POUTPA, PrinterStatus::OutOfPaper},
        {0, PrinterStatus::OffLine},
        {LP_PSELECD, PrinterStatus::Error},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printerStatusFromBits(c.bits), c.status) << c.bits;
    }
}

TEST_F(PrinterDeviceTest, WriteWhenNotOpenIs52) {
    // Starts at 1, so that the 0 below must come from the step.
    std::size_t taken = 1;
    EXPECT_EQ(write("a", &taken), BAD_FILE_NUMBER);
    EXPECT_EQ(taken, 0u);
}

}  // namespace
