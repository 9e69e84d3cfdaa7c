// The real printer device code against a pty standing in for the printer.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "console/output_target.h"
#include "console/printer_output.h"
#include "errors/error_handler.h"
#include "platform/printer/printer_device.h"
#include "support/scripted_console.h"

namespace {

// Checks the printer device code by opening the slave side of a pseudo-terminal as the printer,
// while the test reads what arrives on the master side. SetUp makes the pair and builds the device
// on the context; a test then opens the channel, sends bytes in or outside a step, and compares
// them with what readBack collects. A master that nobody reads acts as a printer that has stopped,
// which is how the timeouts are brought about. The last test does without the fixture and runs
// whole output steps with an error handler, scripted keys and a reader thread.
struct PrinterPtyTest : ::testing::Test {
    int master = -1;
    PrinterDeviceContext context;
    PrinterChannel channel;

    void SetUp() override {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        const char* slave = ptsname(master);
        ASSERT_NE(slave, nullptr);
        // The first path cannot be opened, so a successful opening also shows that the device goes
        // on to the next path in the list.
        context.devicePaths = {"/nonexistent/printer", slave};
        channel.device = realPrinterDevice(context);
    }

    void TearDown() override {
        // This runs even when SetUp stopped at a failed assertion, where master may still be -1.
        // The channel is closed first, while the master still exists.
        closePrinter(channel);
        if (master >= 0) close(master);
    }

    // Reads from the master side until count bytes have come or nothing more
    // comes for the quiet time.
    Text readBack(std::size_t count, int quietMilliseconds = 5000) {
        Text received;
        char buffer[4096];
        // The quiet time starts anew with each piece. The result can be shorter than count after a
        // silence, or longer, because a read takes up to 4096 bytes; surplus bytes then show up in
        // the caller's comparison.
        while (received.size() < count) {
            struct pollfd entry = {master, POLLIN, 0};
            if (poll(&entry, 1, quietMilliseconds) <= 0) break;
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return received;
    }
};

TEST_F(PrinterPtyTest, EveryByteArrivesUnchanged) {
    openPrinter(channel);
    Text listing;
    // Four rounds of 256 codes give 1024 bytes, among them the control codes that a terminal in
    // its usual mode would translate or act on.
    for (int round = 0; round < 4; ++round) {
        for (int code = 0; code < 256; ++code) listing.push_back(static_cast<char>(code));
    }
    Text expected;
    for (char c : listing) {
        // Code 0x1a is expected not to arrive, so 4 of the 1024 bytes drop out and 1020 remain.
        if (c != '\x1a') expected.push_back(c);
    }
    beginPrinterStep(channel);
    sendToPrinter(channel, listing);
    finishPrinterStep(channel);
    // These five bytes go out after the step has finished, so sending without an open step is
    // covered too.
    sendToPrinter(channel, "\r\n\x0c\r\n");
    expected += "\r\n\x0c\r\n";
    EXPECT_EQ(readBack(expected.size()), expected);
}

TEST_F(PrinterPtyTest, SecondOpenerIsRefusedByTheLock) {
    openPrinter(channel);
    // The second device needs a context of its own, so that it shares nothing with the first but
    // the path.
    PrinterDeviceContext otherContext;
    otherContext.devicePaths = context.devicePaths;
    PrinterDevice other = realPrinterDevice(otherContext);
    EXPECT_EQ(other.open(other.context, "chart"), PERMISSION_DENIED);
    closePrinter(channel);
    // The same call now succeeds, which shows that the refusal came from the first opener and not
    // from the path.
    EXPECT_EQ(other.open(other.context, "chart"), 0);
    // TearDown knows only the channel, so this device has to be closed here.
    other.close(other.context);
}

TEST_F(PrinterPtyTest, ReaderThatStopsReadingTimesTheStepOut) {
    // SetUp has already built the device, so the test relies on it reading this context later and
    // not a copy taken then.
    context.stepDeadlineMilliseconds = 300;
    int waits = 0;
    // A lambda without captures turns into a plain function pointer, so the counter has to travel
    // through whileWaitingContext.
    context.whileWaiting = [](void* c) { ++*static_cast<int*>(c); };
    context.whileWaitingContext = &waits;
    openPrinter(channel);
    Text listing;
    // 1,048,576 bytes are more than the pseudo-terminal holds with nobody reading, so the step
    // must stall. The repeating alphabet makes a lost or doubled byte visible in the comparison
    // below.
    for (int i = 0; i < (1 << 20); ++i) listing.push_back(static_cast<char>('a' + i % 26));
    ErrorNumber number = 0;
    try {
        beginPrinterStep(channel);
        sendToPrinter(channel, listing);
        finishPrinterStep(channel);
    } catch (const ProgramError& error) {
        // Takes the place of finishPrinterStep after the failure; the channel stays open and can
        // print again.
        abandonPrinterStep(channel);
        number = error.number;
    }
    EXPECT_EQ(number, DEVICE_TIMEOUT);
    EXPECT_TRUE(channel.open);
    EXPECT_GT(waits, 0);
    // What the device took is the start of the listing, and the count matches it.
    Text received = readBack(listing.size(), 200);
    ASSERT_GT(received.size(), 0u);
    ASSERT_LT(received.size(), listing.size());
    EXPECT_EQ(received, listing.substr(0, received.size()));
    // The listing has no line end, so the column only counts up, and it is compared modulo 256:
    // 4000 bytes taken would give 160.
    EXPECT_EQ(channel.columnCount, static_cast<std::uint8_t>(received.size()));
    // With a reader again, the next step goes through.
    sendToPrinter(channel, "\r\nend");
    EXPECT_EQ(readBack(5), "\r\nend");
}

// A printer that stops taking paper in the middle of a listing: the step
// times out, the operator message appears, and after Enter the listing goes
// on and ends complete.
TEST(PrinterPtyListingTest, StalledPrinterCostsOnlyAnEnter) {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);

    ProgramState state;
    KeyScript script;
    attachKeyScript(state.console, script);
    PrinterDeviceContext device;
    device.devicePaths = {ptsname(master)};
    device.stepDeadlineMilliseconds = 1000;
    state.printer.device = realPrinterDevice(device);
    installErrorHandler(state);

    // The reader takes nothing until the operator is asked, then everything.
    static std::atomic<bool> reading;
    // The flag is static so that the captureless present function can reach it, and therefore
    // needs a reset when the test runs again in the same process.
    reading = false;
    std::atomic<bool> done{false};
    state.console.display.present = [](void*, const ScreenModel&) { reading = true; };
    Text received;
    std::thread reader([&] {
        char buffer[65536];
        for (;;) {
            if (!reading) {
                if (done) break;
                usleep(10000);
                continue;
            }
            struct pollfd entry = {master, POLLIN, 0};
            if (poll(&entry, 1, 100) <= 0) {
                // done is looked at only after 100 milliseconds without data, so bytes still
                // waiting in the pseudo-terminal are read before the thread ends.
                if (done) break;
                continue;
            }
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    });

    const Text header = "BIORHYTHM CHART";
    Text longLine;
    // 131,072 letters overfill the unread pseudo-terminal, while the header step before them is
    // only 17 bytes long.
    for (int i = 0; i < (1 << 17); ++i) longLine.push_back(static_cast<char>('A' + i % 26));
    OutputTarget target = printerTarget(state.printer);
    // Just one Enter is scripted; a second request for a key would end in InputEnded.
    typeKeys(script, "\n");
    std::string failure;
    try {
        runOutputStep(state, [&] { openPrinter(state.printer); });
        runOutputStep(state, [&] {
            writeText(target, header);
            endLine(target);
        });
        runOutputStep(state, [&] {
            writeText(target, longLine);
            endLine(target);
        });
        runOutputStep(state, [&] {
            writeText(target, "\x0c");
            endLine(target);
        });
        runOutputStep(state, [&] { closePrinter(state.printer); });
    } catch (const ProgramExit& exit) {
        failure = "the program ended with status " + std::to_string(exit.status);
    } catch (const InputEnded&) {
        failure = "the listing asked for more than one Enter";
    }
    // reading has to be set before done: a reader that saw done while reading was still false
    // would leave without draining the rest.
    reading = true;
    done = true;
    // The join comes before the assertion below, which returns on failure and would otherwise
    // destroy a thread still running. It also makes received ready to be read here.
    reader.join();
    close(master);
    ASSERT_EQ(failure, "") << screenText(state.console);

    EXPECT_EQ(trimmedRow(state.console, 1), "DEVICE NOT READY. FIX AND PRESS ENTER.");
    EXPECT_TRUE(script.keys.empty());
    const Text whole = header + "\r\n" + longLine + "\r\n\x0c\r\n";
    // This must stop the test, because the unsigned subtraction below would wrap around. The whole
    // listing is 131,094 bytes, so 135,094 received would mean 4000 taken before the stall.
    ASSERT_GT(received.size(), whole.size());
    // The part of the long line taken before the stall, then the whole step again.
    std::size_t taken = received.size() - whole.size();
    EXPECT_LT(taken, longLine.size() + 2);
    EXPECT_EQ(received, header + "\r\n" + (longLine + "\r\n").substr(0, taken) + longLine + "\r\n\x0c\r\n");
}

}  // namespace
