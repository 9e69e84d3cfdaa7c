/*
 * Sends listings through the printer device and checks where they end up: in a named file, at a
 * spooler destination, or nowhere, with an error number and sometimes a note. The fixture replaces
 * the printer lookup and the spooler with small callbacks that share one QuietMachine through
 * their context pointer, while files and folders are real ones in a temporary folder. A test sets
 * the named target or the default destination first, then prints, then looks at the file, the
 * recorded document or the note. One test goes through startSystemPrinter instead, to check how
 * the program itself connects the printer.
 */
#include "platform/printer/system_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/session/platform_session.h"
#include "support/test_program.h"

namespace {

// A machine with no printer variables, no devices that open and no default
// destination unless a test sets them; the spooler knows "desk" only.
struct QuietMachine {
    // Empty means that there is no default destination.
    std::string defaultDestination;
    // The data of all jobs is added up here, without a mark between them.
    std::string document;
    // Counts the jobs and also supplies their ids, so the first job is 1.
    int started = 0;
};

// The callbacks are lambdas without captures, as plain function pointers require, so the machine
// reaches them through the context.
QuietMachine& machineOf(void* context) { return *static_cast<QuietMachine*>(context); }

struct SystemPrinterTest : ::testing::Test {
    QuietMachine machine;
    SystemPrinterContext context;
    PrinterDevice device;
    std::string folder;

    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // literal.
        char pattern[] = "/tmp/system-printer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The one device path lies in the empty test folder, so no real printer device is ever
        // tried.
        context.devicePaths = {folder + "/lp0"};
        context.lookup = PrinterLookup{
            .context = &machine,
            .environment = [](void*, const char*) -> const char* { return nullptr; },
            .deviceOpens = [](void*, const std::string&) { return false; },
            .defaultDestination =
                [](void* c, std::string* destination) {
                    *destination = machineOf(c).defaultDestination;
                    return !destination->empty();
                },
        };
        context.spooler.system = SpoolerSystem{
            .context = &machine,
            .defaultDestination = nullptr,
            .destinationState = [](void*, const std::string& name, SpoolerDestination*) -> ErrorNumber {
                // Any other name is unknown to the spooler, which is how a wrong destination is
                // simulated.
                return name == "desk" ? 0 : DEVICE_UNAVAILABLE;
            },
            .startJob = [](void* c, const std::string&, const std::string&, int* jobId) -> ErrorNumber {
                *jobId = ++machineOf(c).started;
                return 0;
            },
            .writeJob = [](void* c, const char* data, std::size_t size) -> ErrorNumber {
                machineOf(c).document.append(data, size);
                return 0;
            },
            .finishJob = [](void*, const std::string&) -> ErrorNumber { return 0; },
            .cancelJob = [](void*, const std::string&, int) {},
            // Nothing is told of the job: it is asked after, not printed.
            .jobStanding = [](void*, const std::string&, int, SpoolerJob* job) -> ErrorNumber {
                *job = SpoolerJob{};
                return 0;
            },
            .nowMilliseconds = [](void*) { return 0LL; },
        };
        device = systemPrinterDevice(context);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Prints one listing by the order the device expects: open, write, close. A failed open
    // returns at once, without a close. Otherwise failure is still 0 from the open, and the result
    // is whatever the write step leaves in it.
    ErrorNumber printListing(const Text& listing) {
        ErrorNumber failure = device.open(device.context, "chart");
        if (failure != 0) return failure;
        device.writeStep(device.context, listing.data(), listing.size(), &failure);
        device.close(device.context);
        return failure;
    }

    std::string fileText(const std::string& path) {
        // Binary mode keeps the bytes as they are, since the tests compare form feeds and CR LF
        // exactly.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SystemPrinterTest, FileTargetGetsEveryListingAddedAtItsEnd) {
    const std::string path = folder + "/chart.txt";
    context.namedTarget = path;
    ASSERT_EQ(printListing("first\f\r\n"), 0);
    ASSERT_EQ(printListing("second\f\r\n"), 0);
    EXPECT_EQ(fileText(path), "first\f\r\nsecond\f\r\n") << "every byte, the last line end included";
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the expected mode is 0644.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

// Started as the program starts it: the listing goes to the target named on
// the command line, and a wait for the printer shows the screen first.
TEST_F(SystemPrinterTest, StartedPrinterTakesTheNamedTargetAndShowsTheScreenWhileWaiting) {
    TestProgram program;
    const std::string path = folder + "/chart.txt";
    startSystemPrinter(context, program.state, path);
    setSignalEndHook(nullptr, nullptr);  // it would outlive the program state
    // The device under test is now the one that the start put into the program state, not the one
    // made in SetUp.
    device = program.state.printer.device;
    ASSERT_EQ(printListing("chart\f\r\n"), 0);
    EXPECT_EQ(fileText(path), "chart\f\r\n");
    ASSERT_NE(context.device.whileWaiting, nullptr);
    // The start may have presented the screen already, so the count is compared with its value
    // just before the wait callback.
    const int presents = program.script.presents;
    context.device.whileWaiting(context.device.whileWaitingContext);
    EXPECT_EQ(program.script.presents, presents + 1);
}

TEST_F(SystemPrinterTest, NamedFileInAMissingFolderIsAPathNotFound) {
    context.namedTarget = folder + "/missing/chart.txt";
    EXPECT_EQ(printListing("x"), PATH_NOT_FOUND);
    EXPECT_TRUE(systemPrinterNote(context).empty()) << "a named target was looked for, not nothing";
}

// The lookup says that the device opens, yet nothing exists at the path. If the opening created
// it, the listing would vanish into an ordinary file and the print would seem to succeed.
TEST_F(SystemPrinterTest, DeviceFromTheListIsNeverCreated) {
    context.lookup.deviceOpens = [](void*, const std::string&) { return true; };  // a race: gone at the opening
    EXPECT_EQ(printListing("x"), DEVICE_UNAVAILABLE);
    EXPECT_NE(access((folder + "/lp0").c_str(), F_OK), 0);
}

TEST_F(SystemPrinterTest, SpoolerDestinationTakesTheListingWithoutItsLastLineEnd) {
    context.namedTarget = "desk";
    ASSERT_EQ(printListing("chart\f\r\n"), 0);
    // The final CR LF is left out for the spooler but the form feed stays, unlike in a file, which
    // gets every byte.
    EXPECT_EQ(machine.document, "chart\f");
    // With no named target the listing goes to the default destination, which makes it the second
    // job.
    context.namedTarget = "";
    machine.defaultDestination = "desk";
    ASSERT_EQ(printListing("again\f\r\n"), 0);
    EXPECT_EQ(machine.started, 2);
    // The default is still "desk" here, so the error shows that an unknown name is not quietly
    // replaced by the default.
    context.namedTarget = "elsewhere";
    EXPECT_EQ(printListing("x"), DEVICE_UNAVAILABLE);
}

// Another user's link under the named file's name in a folder that
// everybody may write is not followed, and a note says why.
TEST_F(SystemPrinterTest, AnotherUsersLinkInASharedFolderIsRefusedWithANote) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to leave a link of another user";
    const std::string shared = folder + "/shared", victim = folder + "/victim";
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    // The umask takes bits away from the mode given to mkdir, so chmod sets the sticky bit and
    // write permission for everybody in full.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    std::ofstream(victim) << "";
    ASSERT_EQ(symlink(victim.c_str(), (shared + "/chart.txt").c_str()), 0);
    // lchown changes the owner of the link itself, where chown would follow it and change the
    // victim.
    ASSERT_EQ(lchown((shared + "/chart.txt").c_str(), 65534, 65534), 0);
    context.namedTarget = shared + "/chart.txt";
    EXPECT_EQ(printListing("x"), PATH_ACCESS_ERROR);
    // The victim was created empty, so any byte in it would mean that the link had been followed.
    EXPECT_EQ(std::filesystem::file_size(victim), 0u);
    EXPECT_EQ(systemPrinterNote(context), refusedLinkNote(shared + "/chart.txt"));
}

TEST_F(SystemPrinterTest, NothingFoundIsUnavailableWithANote) {
    // Before the first attempt to print there is nothing to report, so the note is empty.
    EXPECT_EQ(systemPrinterNote(context), "");
    EXPECT_EQ(printListing("x"), DEVICE_UNAVAILABLE);
    EXPECT_EQ(systemPrinterNote(context),
              "tripulsarium: no printer: no spooler destination and none of " + folder + "/lp0\n");
}

}  // namespace
