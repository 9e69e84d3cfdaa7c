/*
 * Prints a small listing through the error handler while a scripted printer, keyboard and screen
 * make chosen steps fail, then checks what the printer received, what the screen shows and how the
 * program ends. The output step is the unit of recovery: when a call inside one fails with a
 * number that has an operator message, the message is shown, a line is read, and the step runs
 * again from its beginning. Numbers without a message, and failures raised while another is being
 * handled, leave as ProgramExit with the error number as status. The fixture's state, printer and
 * script are shared by all helpers, so tests that loop over cases set up again what the previous
 * case changed.
 */
#include "errors/error_handler.h"

#include <gtest/gtest.h>

#include "console/output_target.h"
#include "support/test_program.h"

namespace {

// Timeout, device fault and out of paper are all expected to bring this one text.
const std::string NOT_READY = "DEVICE NOT READY. FIX AND PRESS ENTER.";

// A small listing in output steps, as a chart sends it:
// "LEGEND" CR LF, "Wed", tab to 19, "P", CR LF, form feed CR LF.
const Text LISTING = "LEGEND\r\nWed" + Text(15, ' ') + "P\r\n\x0c\r\n";

struct ErrorHandlerTest : ::testing::Test, TestProgram {
    void SetUp() override {
        state.stageName = "printer chart";
        installErrorHandler(state);
    }

    // The division into steps decides what a failure sends twice, so the expected texts below
    // depend on it as much as on the bytes.
    void printListing() {
        OutputTarget target = printerTarget(state.printer);
        runOutputStep(state, [&] { openPrinter(state.printer); });
        // Text and line end share a step, so a refusal at the line feed sends "LEGEND" again as
        // well.
        runOutputStep(state, [&] {
            writeText(target, "LEGEND");
            endLine(target);
        });
        runOutputStep(state, [&] { writeText(target, "Wed"); });
        runOutputStep(state, [&] { tabToColumn(target, 19); });
        runOutputStep(state, [&] { writeText(target, "P"); });
        runOutputStep(state, [&] { endLine(target); });
        runOutputStep(state, [&] {
            writeText(target, "\x0c");
            endLine(target);
        });
        runOutputStep(state, [&] { closePrinter(state.printer); });
    }

    // Runs the listing to the end of the program; returns its exit status.
    int exitStatusOfListing() {
        try {
            printListing();
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
        // Reached only when no ProgramExit came; -1 then differs from the error numbers the
        // callers compare with.
        ADD_FAILURE() << "the listing ended normally";
        return -1;
    }
};

TEST_F(ErrorHandlerTest, ListingWithoutFailuresLeavesTheScreenAlone) {
    printListing();
    EXPECT_EQ(printer.received, LISTING);
    // A blank row adds nothing but its newline, so an untouched screen is one newline per row.
    EXPECT_EQ(screenText(state.console), std::string(SCREEN_ROWS, '\n'));
    EXPECT_FALSE(state.printer.open);
}

TEST_F(ErrorHandlerTest, FailedStepIsSentAgainWholeAfterEnter) {
    struct Case {
        const char* name;
        long failAt;    // index in the listing
        Text received;  // what the printer holds at the end
        ErrorNumber number;
        std::string message;
    };
    const Text line1 = "LEGEND\r\n";
    const Text rest = LISTING.substr(line1.size());
    // Bytes 0 to 7 of the listing are the legend line, 8 to 10 "Wed", 11 to 25 the spaces, and 26
    // the "P". A refusal at 3 leaves "LEG" on paper before the whole step comes again; at 0 or 8
    // nothing of the step was out yet, so nothing is doubled. At 15 four spaces are out, and the
    // repeated move sends only the other eleven, so the text equals LISTING.
    const std::vector<Case> cases = {
        {"first character of the listing", 0, LISTING, DEVICE_TIMEOUT, NOT_READY},
        {"middle of a step", 3, "LEG" + LISTING, DEVICE_FAULT, NOT_READY},
        {"last character of a step", 7, "LEGEND\r" + LISTING, OUT_OF_PAPER, NOT_READY},
        {"first character of a later step", 8, LISTING, DEVICE_IO_ERROR, "BAD DISK. REPALCE AND PRESS ENTER."},
        {"middle of the move to a column", 15, "LEGEND\r\nWed" + Text(15, ' ') + "P\r\n\x0c\r\n", DEVICE_TIMEOUT,
         NOT_READY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects its message on row 1 and only its own bytes, so printer and console
        // start afresh.
        printer = TestPrinter{};
        attachKeyScript(state.console, script);
        failPrinterAt(printer, c.failAt, c.number);
        typeKeys(script, "\n");
        printListing();
        EXPECT_EQ(printer.received, c.received);
        EXPECT_EQ(trimmedRow(state.console, 1), c.message);
        EXPECT_EQ(trimmedRow(state.console, 2), "");
        EXPECT_EQ(state.console.screen.row, 2);
        // If this stayed set after the repeat, the next failure would end the program instead of
        // bringing a message.
        EXPECT_FALSE(state.errorHandler.handling);
        EXPECT_TRUE(state.errorHandler.inForce);
        EXPECT_TRUE(script.keys.empty());
    }
}

TEST_F(ErrorHandlerTest, MessageStandsAtTheCursorAndTheAnswerIsNotUsed) {
    putScreenCharacters(state.console, "Printing");
    failPrinterAt(printer, 0, DEVICE_TIMEOUT);
    typeKeys(script, "LPT2 anything\n");
    printListing();
    EXPECT_EQ(trimmedRow(state.console, 1), "Printing" + NOT_READY + "LPT2 anything");
    EXPECT_EQ(state.printer.deviceName, "LPT1");
    EXPECT_EQ(printer.received, LISTING);
}

// The printer refuses byte 8 five times, so five Enters are used up and the sixth attempt goes
// through.
TEST_F(ErrorHandlerTest, PrinterThatStaysOffBringsTheMessageAfterEveryEnter) {
    failPrinterAt(printer, 8, DEVICE_TIMEOUT, 5);
    typeKeys(script, "\n\n\n\n\n");
    printListing();
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(trimmedRow(state.console, row), NOT_READY) << row;
    EXPECT_EQ(trimmedRow(state.console, 6), "");
    EXPECT_EQ(printer.received, LISTING);
    EXPECT_EQ(printer.openCount, 1);  // only the failed step is repeated
}

TEST_F(ErrorHandlerTest, MessagesScrollOnceTheyReachTheBottom) {
    failPrinterAt(printer, 8, DEVICE_TIMEOUT, 30);
    for (int i = 0; i < 30; ++i) typeKeys(script, "\n");
    printListing();
    EXPECT_EQ(trimmedRow(state.console, 23), NOT_READY);
    EXPECT_EQ(trimmedRow(state.console, 24), "");
    // Thirty answered messages would put the cursor on row 31; it stays on row 24, so 31 - 24 = 7
    // rows have scrolled off and the last message stands on row 23.
    EXPECT_EQ(script.scrolledOff.size(), 7u);
    EXPECT_EQ(printer.received, LISTING);
}

// An unquoted comma makes two values where one is wanted, so the question is asked again without
// the step being tried; within quotes the comma belongs to the value.
TEST_F(ErrorHandlerTest, CommaInTheAnswerBringsRedoFromStartAndTheMessageAgain) {
    failPrinterAt(printer, 0, DEVICE_TIMEOUT);
    typeKeys(script, "a,b\n\"a,b\"\n");
    printListing();
    EXPECT_EQ(trimmedRow(state.console, 1), NOT_READY + "a,b");
    EXPECT_EQ(trimmedRow(state.console, 2), "");
    EXPECT_EQ(trimmedRow(state.console, 3), "Redo from start");
    EXPECT_EQ(trimmedRow(state.console, 4), NOT_READY + "\"a,b\"");
    EXPECT_EQ(printer.received, LISTING);
}

TEST_F(ErrorHandlerTest, OperatorMessagesOfTheOpening) {
    struct Case {
        ErrorNumber number;
        std::string message;
    };
    const std::vector<Case> cases = {
        {TOO_MANY_FILES, "DISK FULL. REPLACE AND PRESS ENTER."},
        {PERMISSION_DENIED, "DISK WRITE PROTECTED. CHANGE AND PRESS ENTER."},
    };
    for (const Case& c : cases) {
        printer = TestPrinter{};
        attachKeyScript(state.console, script);
        printer.openFailures = {c.number};
        typeKeys(script, "\n");
        printListing();
        EXPECT_EQ(trimmedRow(state.console, 1), c.message);
        // One refused opening and one that succeeds.
        EXPECT_EQ(printer.openCount, 2);
        EXPECT_EQ(printer.received, LISTING);
    }
}

TEST_F(ErrorHandlerTest, RowsWithTheQuestionMark) {
    struct Case {
        ErrorNumber number;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {53, "FILE NOT FOUND. NEW FILE NAME? "},      {64, "BAD FILE NAME. NEW FILE NAME? "},
        {71, "DISK NOT READY. FIX AND PRESS ENTER."}, {72, "BAD DISK. REPALCE AND PRESS ENTER."},
        {61, "DISK FULL. REPLACE AND PRESS ENTER."},
    };
    for (const Case& c : cases) {
        attachKeyScript(state.console, script);
        typeKeys(script, "\n");
        handleProgramError(state, c.number);
        EXPECT_EQ(screenRow(state.console, 1).substr(0, c.shown.size()), c.shown);
        // The trimmed row loses the blank after a question mark: 31 characters shown count as 30.
        // Equal lengths prove that nothing follows the message.
        EXPECT_EQ(trimmedRow(state.console, 1).size(), c.shown.find_last_not_of(' ') + 1);
    }
}

TEST_F(ErrorHandlerTest, NumberWithoutARowEndsTheProgramWithItsReport) {
    printer.openFailures = {DEVICE_UNAVAILABLE};
    typeKeys(script, "x");  // the key for "Hit any key"
    EXPECT_EQ(exitStatusOfListing(), DEVICE_UNAVAILABLE);
    EXPECT_EQ(trimmedRow(state.console, 2), "Device unavailable in printer chart");
    EXPECT_EQ(trimmedRow(state.console, 4), "Hit any key to return to system");
    EXPECT_FALSE(state.errorHandler.inForce);
    EXPECT_FALSE(state.printer.open);
    EXPECT_TRUE(printer.received.empty());
    EXPECT_TRUE(script.keys.empty());
}

TEST_F(ErrorHandlerTest, OtherNumbersThatEndTheProgram) {
    for (ErrorNumber number : {PATH_ACCESS_ERROR, PATH_NOT_FOUND, BAD_FILE_NUMBER, FILE_ALREADY_OPEN,
                               ILLEGAL_FUNCTION_CALL, OVERFLOW_ERROR}) {
        // The previous number ended the program and put the handler out of force, so it is
        // installed again.
        installErrorHandler(state);
        attachKeyScript(state.console, script);
        typeKeys(script, "x");
        int status = -1;
        try {
            runOutputStep(state, [&] { raiseProgramError(number); });
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, number);
        EXPECT_FALSE(state.errorHandler.inForce);
    }
}

TEST_F(ErrorHandlerTest, FailureWhileHandlingEndsTheProgramAtOnce) {
    // The keyboard fails once while the operator's answer is read.
    static bool failed;
    // A static keeps its value between runs of the test in one process.
    failed = false;
    state.console.keyboard.takeKey = [](void* context, Text& key) {
        if (!failed) {
            failed = true;
            raiseProgramError(DEVICE_FAULT);
        }
        KeyScript& keys = *static_cast<KeyScript*>(context);
        if (keys.keys.empty()) return false;
        key = keys.keys.front();
        keys.keys.pop_front();
        return true;
    };
    failPrinterAt(printer, 0, DEVICE_TIMEOUT);
    typeKeys(script, "x");
    // The status is that of the second failure, though a device fault on its own would bring a
    // message and a repeat.
    EXPECT_EQ(exitStatusOfListing(), DEVICE_FAULT);
    EXPECT_EQ(trimmedRow(state.console, 1), NOT_READY);
    EXPECT_EQ(trimmedRow(state.console, 2), "Device fault in printer chart");
    EXPECT_EQ(trimmedRow(state.console, 4), "Hit any key to return to system");
    EXPECT_TRUE(printer.received.empty());
}

TEST_F(ErrorHandlerTest, FailureWhenAlreadyHandlingIsFatalEvenWithARow) {
    state.errorHandler.handling = true;
    typeKeys(script, "x");
    int status = -1;
    try {
        handleProgramError(state, DEVICE_TIMEOUT);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    EXPECT_EQ(status, DEVICE_TIMEOUT);
    EXPECT_EQ(trimmedRow(state.console, 2), "Device timeout in printer chart");
}

// The break passes through the handler as its own exception, neither repeating the step nor ending
// in a report.
TEST_F(ErrorHandlerTest, CtrlCDuringTheAnswerIsABreak) {
    failPrinterAt(printer, 0, DEVICE_TIMEOUT);
    typeKeys(script, "ab\x03");
    EXPECT_THROW(printListing(), BreakRequest);
}

}  // namespace
