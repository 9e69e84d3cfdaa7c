#include <gtest/gtest.h>

#include "app/program_screens.h"
#include "support/test_program.h"

namespace {

// The whole program with scripted keys, from the title to the farewell.
struct ProgramFixture : ::testing::Test, TestProgram {};

TEST_F(ProgramFixture, RoadExampleOnTheScreenThenAnotherChartOnThePrinter) {
    typeKeys(script,
             " 3,5,1989\n1,12,1988\n10\na\n"
             "x1"     // the menu ignores x; 1 is the screen
             "q\n"    // the closing prompt waits for Enter
             "y"      // another chart: the dialog again, without the title
             "3,5,1989\n1,12,1988\n10\na\n"
             "2 \n"   // the printer; the readiness box waits for Enter
             "n");
    EXPECT_EQ(runProgram(state), 0);
    EXPECT_TRUE(script.keys.empty());
    EXPECT_EQ(printer.openCount, 1);
    EXPECT_EQ(printer.closeCount, 1);
    EXPECT_EQ(printer.received.substr(0, 45), std::string(36, ' ') + "SYMBOLS\r\n");
    EXPECT_EQ(printer.received.substr(printer.received.size() - 3), "\f\r\n");
    EXPECT_NE(printer.received.find("Tue  Mar 14  1989 "), std::string::npos);
    EXPECT_NE(screenText(state.console).find("Program terminated"), std::string::npos);
}

TEST_F(ProgramFixture, PrinterFailureIsHandledAndTheRunEndsWithStatusZero) {
    failPrinterAt(printer, 0, DEVICE_TIMEOUT);
    typeKeys(script, " 3,5,1989\n1,12,1988\n1\np\n2\n\nn");
    EXPECT_EQ(runProgram(state), 0);
    EXPECT_TRUE(script.keys.empty());
    EXPECT_EQ(printer.received.substr(0, 45), std::string(36, ' ') + "SYMBOLS\r\n");
}

// A listing that the program gives up is cancelled, not closed as if it were
// complete: Ctrl+C at the operator message, or a failure the handler does not
// take in the middle of the chart.
TEST_F(ProgramFixture, ListingGivenUpIsCancelled) {
    struct Case {
        const char* name;
        ErrorNumber fault;
        const char* keysAfterFault;
        int status;
    };
    const Case cases[] = {
        {"Break at the operator message", DEVICE_TIMEOUT, "\x03x", EXIT_AFTER_BREAK},
        {"fatal failure mid-chart", DEVICE_UNAVAILABLE, "x", DEVICE_UNAVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState fresh;
        KeyScript keys;
        TestPrinter device;
        attachKeyScript(fresh.console, keys);
        fresh.printer.device = testPrinterDevice(device);
        failPrinterAt(device, 400, c.fault);
        typeKeys(keys, std::string(" 3,5,1989\n1,12,1988\n10\na\n2\n") + c.keysAfterFault);
        EXPECT_EQ(runProgram(fresh), c.status);
        EXPECT_EQ(device.cancelCount, 1);
        EXPECT_EQ(device.closeCount, 0);
        EXPECT_FALSE(fresh.printer.open);
    }
}

TEST_F(ProgramFixture, ListingIsTitledWithTheChartStart) {
    typeKeys(script, " 3.5,5,1989\n1,12,1988\n1\np\n2\nn");
    EXPECT_EQ(runProgram(state), 0);
    ASSERT_EQ(printer.titles.size(), 1u);
    EXPECT_EQ(printer.titles[0], "Biorhythm chart 3.5/5/1989");
    EXPECT_EQ(printer.cancelCount, 0);
}

}  // namespace
