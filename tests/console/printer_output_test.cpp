#include "console/printer_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "console/output_target.h"
#include "support/spaces_item.h"
#include "support/test_printer.h"

namespace {

struct PrinterChannelTest : ::testing::Test {
    TestPrinter printer;
    PrinterChannel channel;

    // Each test starts with an open channel, so the printer's openCount is already 1.
    void SetUp() override {
        channel.device = testPrinterDevice(printer);
        openPrinter(channel);
    }

    // Runs a step of the given items and returns the ErrorNumber it raised (0 when none).
    ErrorNumber step(const std::vector<Text>& items) {
        try {
            beginPrinterStep(channel);
            for (const Text& item : items) sendToPrinter(channel, item);
            finishPrinterStep(channel);
            return 0;
        } catch (const ProgramError& error) {
            // A failed step has to be abandoned before the next one begins; the tests that repeat
            // a step on the same channel rely on this.
            abandonPrinterStep(channel);
            return error.number;
        }
    }
};

// The number of the ProgramError that the operation raises; 0 for none.
ErrorNumber raisedBy(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ProgramError& error) {
        return error.number;
    }
    return 0;
}

// Lets openPrinter and closePrinter be passed by name, without a lambda at each call.
ErrorNumber raisedBy(void (*operation)(PrinterChannel&), PrinterChannel& channel) {
    return raisedBy([&] { operation(channel); });
}

TEST_F(PrinterChannelTest, SendsCharactersUnchangedExceptCode26) {
    // The literal is split because a hexadecimal escape takes in every hex digit after it: "\x1ab"
    // would be one escape. The explicit lengths here and below keep the zero byte from ending the
    // text early.
    sendToPrinter(channel, Text("a\x1a"
                                "b\r\n\x0c",
                                6));
    sendToPrinter(channel, Text("\x1a", 1));
    sendToPrinter(channel, Text("\x00\xff", 2));
    EXPECT_EQ(printer.received, Text("ab\r\n\x0c\x00\xff", 7));
}

TEST_F(PrinterChannelTest, ColumnCountCountsPrintableCharactersSinceCarriageReturn) {
    struct Case {
        Text sent;
        int column;
    };
    const std::vector<Case> cases = {
        {"abc", 3},
        {"abc\r", 0},
        {"ab\rc", 1},
        {"ab\n", 2},                     // a line feed alone leaves the count
        {Text("ab\x07\x0c\x1a", 5), 2},  // so do the other control characters
        {"\xb0\xff", 2},                 // codes above 127 count
        {Text(255, 'x'), 255},
        {Text(257, 'x'), 1},  // 8 bits
    };
    for (const Case& c : cases) {
        // The channel is shared by the cases, so the count left by the one before must be cleared.
        channel.columnCount = 0;
        sendToPrinter(channel, c.sent);
        EXPECT_EQ(channel.columnCount, c.column) << "after " << c.sent.size() << " characters";
    }
}

TEST_F(PrinterChannelTest, CloseSendsNothingAndOutputAfterItRaises52) {
    sendToPrinter(channel, "abc");
    closePrinter(channel);
    EXPECT_FALSE(channel.open);
    EXPECT_EQ(printer.received, "abc");
    EXPECT_EQ(printer.closeCount, 1);
    // The step collects its items first, but the closed channel is still reported through the
    // step's result, and nothing reaches the device.
    EXPECT_EQ(step({"x"}), BAD_FILE_NUMBER);
    EXPECT_EQ(raisedBy([&] { sendToPrinter(channel, "x"); }), BAD_FILE_NUMBER);
    EXPECT_EQ(printer.received, "abc");
    closePrinter(channel);  // already closed: nothing happens
    EXPECT_EQ(printer.closeCount, 1);
}

TEST_F(PrinterChannelTest, FailedCloseRaisesItsNumberAndLeavesTheChannelClosed) {
    sendToPrinter(channel, "abc");
    printer.closeFails = DEVICE_IO_ERROR;
    EXPECT_EQ(raisedBy(closePrinter, channel), DEVICE_IO_ERROR);
    EXPECT_FALSE(channel.open);
    EXPECT_EQ(printer.closeCount, 1);
    // The failed close already marked the channel closed, so a second close does not reach the
    // device and cannot raise the same error again.
    EXPECT_EQ(raisedBy(closePrinter, channel), 0) << "closed already";
    printer.closeFails = 0;
    EXPECT_EQ(raisedBy(openPrinter, channel), 0);
    EXPECT_EQ(printer.openCount, 2);
}

TEST_F(PrinterChannelTest, OpenWhenOpenRaises55AndKeepsTheChannel) {
    sendToPrinter(channel, "ab");
    // The refusal comes before the device is asked: openCount stays at 1 and the column count is
    // not reset.
    EXPECT_EQ(raisedBy(openPrinter, channel), FILE_ALREADY_OPEN);
    EXPECT_TRUE(channel.open);
    EXPECT_EQ(printer.openCount, 1);
    EXPECT_EQ(channel.columnCount, 2);
}

TEST_F(PrinterChannelTest, FailedOpenLeavesTheChannelClosed) {
    closePrinter(channel);
    for (ErrorNumber number :
         {DEVICE_UNAVAILABLE, PERMISSION_DENIED, TOO_MANY_FILES, PATH_NOT_FOUND, PATH_ACCESS_ERROR}) {
        // One queued failure is used up by one attempt, which is why the open after the loop
        // succeeds.
        printer.openFailures = {number};
        EXPECT_EQ(raisedBy(openPrinter, channel), number);
        EXPECT_FALSE(channel.open);
    }
    EXPECT_EQ(raisedBy(openPrinter, channel), 0);
    EXPECT_TRUE(channel.open);
    EXPECT_EQ(channel.columnCount, 0);
}

TEST_F(PrinterChannelTest, OpeningResetsTheColumnCount) {
    sendToPrinter(channel, "abc");
    closePrinter(channel);
    openPrinter(channel);
    EXPECT_EQ(channel.columnCount, 0);
}

TEST_F(PrinterChannelTest, AStepReachesTheDeviceInOneWriteAtItsEnd) {
    beginPrinterStep(channel);
    sendToPrinter(channel, "ab");
    sendToPrinter(channel, Text("c\x1a"
                                "d",
                                3));
    EXPECT_EQ(printer.received, "");
    // "ab" and "cd" give 4, because code 26 is neither sent nor counted. The count must move
    // before the write, since a later item of the same step, such as a tab, works from it.
    EXPECT_EQ(channel.columnCount, 4);  // runs ahead over the items of the step
    finishPrinterStep(channel);
    EXPECT_EQ(printer.received, "abcd");
    EXPECT_EQ(writeSizes(printer), std::vector<std::size_t>{4});
    EXPECT_EQ(channel.columnCount, 4);
    // Outside a step every item goes at once.
    sendToPrinter(channel, "e");
    EXPECT_EQ(printer.received, "abcde");
    EXPECT_EQ(writeSizes(printer), (std::vector<std::size_t>{4, 1}));
}

TEST_F(PrinterChannelTest, FailureKeepsTheCountOfWhatTheDeviceTook) {
    struct Case {
        // Indexes start at 0 and include the "abc" sent before: d is 3, e is 4, the carriage
        // return 5, the line feed 6, f 7 and g 8. Failing at 6 means the carriage return was
        // taken, so the column is 0; failing at 8 means f was taken too, so it is 1.
        long failAt;  // index in the whole output
        Text received;
        int column;
    };
    // "abc" went before; the step sends "de\r\nfg".
    const std::vector<Case> cases = {
        {3, "abc", 3},         // the first character of the step
        {4, "abcd", 4},        // its middle
        {5, "abcde", 5},       // before the carriage return
        {6, "abcde\r", 0},     // before the line feed
        {8, "abcde\r\nf", 1},  // its last character
    };
    for (const Case& c : cases) {
        printer = TestPrinter{};
        channel = PrinterChannel{};
        // The assignment above replaced the whole channel, device included, so it has to be
        // connected and opened again.
        channel.device = testPrinterDevice(printer);
        openPrinter(channel);
        sendToPrinter(channel, "abc");
        failPrinterAt(printer, c.failAt, DEVICE_TIMEOUT);
        EXPECT_EQ(step({"de", "\r\n", "fg"}), DEVICE_TIMEOUT) << c.failAt;
        EXPECT_EQ(printer.received, c.received) << c.failAt;
        EXPECT_EQ(channel.columnCount, c.column) << c.failAt;
        EXPECT_TRUE(channel.open);
        // The repeated step goes through whole.
        EXPECT_EQ(step({"de", "\r\n", "fg"}), 0);
        // The repeat sends the step from its beginning, not from the refused byte, so characters
        // the device had already taken appear twice.
        EXPECT_EQ(printer.received, c.received + "de\r\nfg") << c.failAt;
        EXPECT_EQ(channel.columnCount, 2);
    }
}

TEST_F(PrinterChannelTest, FailureOutsideAStepIsRaisedAtOnce) {
    failPrinterAt(printer, 2, OUT_OF_PAPER);
    // Without a step there is nothing to repeat as a unit: "ab" has gone out and the count stays
    // at 2.
    EXPECT_EQ(raisedBy([&] { sendToPrinter(channel, "abcd"); }), OUT_OF_PAPER);
    EXPECT_EQ(printer.received, "ab");
    EXPECT_EQ(channel.columnCount, 2);
}

TEST_F(PrinterChannelTest, WriteTakenOnlyInPartRaises57AndKeepsTheChannelOpen) {
    sendToPrinter(channel, "ab");
    failPrinterAt(printer, 3, ACCEPTED_IN_PART);  // takes the c of cde, then no more
    // The device reports no error of its own here, only a short count, and the channel turns that
    // into DEVICE_IO_ERROR.
    EXPECT_EQ(step({"cde"}), DEVICE_IO_ERROR);
    EXPECT_TRUE(channel.open);
    EXPECT_EQ(printer.received, "abc");
    EXPECT_EQ(channel.columnCount, 3);
    EXPECT_EQ(step({"cde"}), 0);
    // The c taken from the failed write is followed by the whole repeated step, hence "abc" and
    // then "cde".
    EXPECT_EQ(printer.received, "abccde");
}

TEST_F(PrinterChannelTest, AbandonedStepSendsNothingAndRestoresTheCount) {
    sendToPrinter(channel, "ab");
    beginPrinterStep(channel);
    sendToPrinter(channel, "cde");
    abandonPrinterStep(channel);
    EXPECT_EQ(printer.received, "ab");
    // The count had run ahead to 5 within the step; abandoning it goes back to the 2 that held
    // when the step began.
    EXPECT_EQ(channel.columnCount, 2);
    EXPECT_TRUE(writeSizes(printer).size() == 1);
}

TEST_F(PrinterChannelTest, ClosingInsideAStepSendsWhatTheStepWroteBeforeIt) {
    beginPrinterStep(channel);
    sendToPrinter(channel, "\x0c\r\n");
    closePrinter(channel);
    // Closing has already sent the held text, so finishing the step on the closed channel must
    // neither send it again nor raise an error.
    finishPrinterStep(channel);
    EXPECT_EQ(printer.received, "\x0c\r\n");
    EXPECT_FALSE(channel.open);
}

TEST_F(PrinterChannelTest, OpeningAsAStepIsRepeatable) {
    closePrinter(channel);
    printer.openFailures = {TOO_MANY_FILES};
    // Abandoning after the failed open leaves no step behind, so the same sequence can be run
    // again unchanged.
    auto opening = [&]() -> ErrorNumber {
        try {
            beginPrinterStep(channel);
            openPrinter(channel);
            finishPrinterStep(channel);
            return 0;
        } catch (const ProgramError& error) {
            abandonPrinterStep(channel);
            return error.number;
        }
    };
    EXPECT_EQ(opening(), TOO_MANY_FILES);
    EXPECT_EQ(opening(), 0);
    EXPECT_TRUE(channel.open);
    // Neither attempt writes: a step without text makes no write at all, not even an empty one.
    EXPECT_TRUE(writeSizes(printer).empty());
}

TEST_F(PrinterChannelTest, OutputItemsSendCrLfAndTheFormFeedAsText) {
    OutputTarget target = printerTarget(channel);
    writeText(target, "LEGEND");
    endLine(target);
    writeText(target, "\x0c");
    endLine(target);
    EXPECT_EQ(printer.received, "LEGEND\r\n\x0c\r\n");
    EXPECT_EQ(channel.columnCount, 0);
}

TEST_F(PrinterChannelTest, RepeatedTabAfterAFailureInTheMiddleOfALineLandsInItsColumn) {
    OutputTarget target = printerTarget(channel);
    writeText(target, "Wed  Mar");  // 8 characters
    // The move to column 19 sends 10 spaces; the device takes 4 of them.
    failPrinterAt(printer, 12, DEVICE_TIMEOUT);
    ErrorNumber number = 0;
    try {
        beginPrinterStep(channel);
        tabToColumn(target, 19);
        finishPrinterStep(channel);
    } catch (const ProgramError& error) {
        abandonPrinterStep(channel);
        number = error.number;
    }
    EXPECT_EQ(number, DEVICE_TIMEOUT);
    EXPECT_EQ(channel.columnCount, 12);
    EXPECT_EQ(step({}), 0);
    beginPrinterStep(channel);
    // The tab is worked out afresh from the corrected count: from 12 characters to column 19 takes
    // 6 more spaces, which with the 4 already taken makes 10. A count left at 8 or run ahead to 18
    // would put the P in the wrong column.
    tabToColumn(target, 19);
    finishPrinterStep(channel);
    writeText(target, "P");
    EXPECT_EQ(printer.received, "Wed  Mar" + Text(10, ' ') + "P");
    EXPECT_EQ(printer.received.find('P'), 18u);  // column 19
}

TEST_F(PrinterChannelTest, ItemsOnAClosedChannelRaise52EvenWhenEmpty) {
    closePrinter(channel);
    OutputTarget target = printerTarget(channel);
    // Apart from the first and the line end, these items would send nothing on an open channel, so
    // the check for a closed one must come before any shortcut for empty output.
    const std::vector<void (*)(OutputTarget)> items = {
        [](OutputTarget t) { writeText(t, "a"); }, [](OutputTarget t) { writeText(t, ""); },
        [](OutputTarget t) { endLine(t); },        [](OutputTarget t) { tabToColumn(t, 1); },
        [](OutputTarget t) { writeSpaces(t, 0); },
    };
    for (auto item : items) {
        try {
            item(target);
            ADD_FAILURE() << "no error raised";
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.number, BAD_FILE_NUMBER);
        }
    }
    EXPECT_TRUE(printer.received.empty());
}

// A batch of steps goes in one write; a failure inside it names the step
// that holds the first refused byte, with the column count at what the device
// took of that step.
TEST_F(PrinterChannelTest, ABatchOfStepsGoesInOneWriteAndAFailureNamesItsStep) {
    // The batch has seven bytes: "ab" is 0 and 1, "cde" is 2 to 4, the line end 5 and 6. If byte 2
    // is refused, "ab" and the empty step after it are both whole, which gives 2 steps and column
    // 2. If byte 6 is refused, the carriage return was taken, so the column is 0 although only 3
    // steps are whole.
    const struct {
        std::size_t failingByte;  // of the batch "ab" "" "cde" "\r\n"; past its end: none
        std::size_t wholeSteps;
        std::uint8_t column;
    } cases[] = {{9, 4, 0}, {0, 0, 0}, {1, 0, 1}, {2, 2, 2}, {4, 2, 4}, {5, 3, 5}, {6, 3, 0}};
    for (const auto& c : cases) {
        TestPrinter device;
        PrinterChannel batched;
        batched.device = testPrinterDevice(device);
        openPrinter(batched);
        failPrinterAt(device, c.failingByte, DEVICE_TIMEOUT);
        beginPrinterBatch(batched);
        for (const Text& text : {Text("ab"), Text(), Text("cde"), Text("\r\n")}) {
            beginPrinterStep(batched);
            sendToPrinter(batched, text);
            finishPrinterStep(batched);
        }
        EXPECT_EQ(device.received, "") << "nothing before the batch is sent";
        ErrorNumber failure = 0;
        EXPECT_EQ(sendPrinterBatch(batched, &failure), c.wholeSteps) << c.failingByte;
        // The size is 7 even where the device refuses byte 0: what is recorded is the length
        // offered, not the length taken, and nothing is retried.
        EXPECT_EQ(writeSizes(device), std::vector<std::size_t>{7}) << c.failingByte;
        EXPECT_EQ(failure, c.wholeSteps == 4 ? 0 : DEVICE_TIMEOUT) << c.failingByte;
        EXPECT_EQ(batched.columnCount, c.column) << c.failingByte;
        // substr stops at the end of the text, so the case past the end expects all seven bytes.
        EXPECT_EQ(device.received, Text("abcde\r\n").substr(0, c.failingByte)) << c.failingByte;
    }
}

}  // namespace

// A piece added in one go counts as the steps it holds: a refused byte names
// the step it falls in, with code 26 left out and the ends moved with it, and
// the column count is at what the device took.
TEST(PrinterBatchPieceTest, APieceCountsAsItsStepsWithCode26LeftOut) {
    // Each end is counted from the start of the piece and includes code 26. Leaving that character
    // out turns 2, 2, 6, 8 into 2, 2, 5, 7, and the "xy" in front moves them to 4, 4, 7, 9 in the
    // batch. Two equal ends mark an empty step.
    const std::uint8_t ends[] = {2, 2, 6, 8};  // "ab", nothing, "c\x1a" "de", "\r\n"
    const struct {
        std::size_t failingByte;  // of what reaches the device, "abcde\r\n" after "xy"; past its end: none
        std::size_t wholeSteps;
        std::uint8_t column;
    } cases[] = {{20, 5, 0}, {0, 0, 0}, {2, 1, 2}, {3, 1, 3}, {4, 3, 4}, {6, 3, 6}, {7, 4, 7}, {8, 4, 0}};
    // Refusing byte 4, the c, leaves "xy", "ab" and the empty step whole: 3 steps, column 4.
    // Refusing byte 7, the carriage return, makes it 4 steps with the column still at 7.
    for (const auto& c : cases) {
        TestPrinter device;
        PrinterChannel batched;
        batched.device = testPrinterDevice(device);
        openPrinter(batched);
        failPrinterAt(device, c.failingByte, DEVICE_FAULT);
        beginPrinterBatch(batched);
        beginPrinterStep(batched);
        sendToPrinter(batched, "xy");
        finishPrinterStep(batched);
        addToPrinterBatch(batched,
                          "abc\x1a"
                          "de\r\n",
                          8, ends, 4);
        // The count runs ahead over the whole piece before anything is sent, and its carriage
        // return brings it to 0.
        EXPECT_EQ(batched.columnCount, 0);
        ErrorNumber failure = 0;
        EXPECT_EQ(sendPrinterBatch(batched, &failure), c.wholeSteps) << c.failingByte;
        EXPECT_EQ(failure, c.wholeSteps == 5 ? 0 : DEVICE_FAULT) << c.failingByte;
        EXPECT_EQ(batched.columnCount, c.column) << c.failingByte;
        EXPECT_EQ(device.received, Text("xyabcde\r\n").substr(0, c.failingByte)) << c.failingByte;
    }
}

// A batch larger than the room it starts with grows and still goes in one
// write; a refused byte in any of its steps names that step, and the next
// batch of the channel starts empty.
TEST(PrinterBatchGrowthTest, ALargeBatchGoesInOneWriteAndAFailureNamesItsStep) {
    constexpr std::size_t STEPS = 40;
    constexpr std::size_t STEP_SIZE = 997;
    const Text step(STEP_SIZE, 'x');
    for (std::size_t failed = 0; failed <= STEPS; ++failed) {
        TestPrinter device;
        PrinterChannel batched;
        batched.device = testPrinterDevice(device);
        openPrinter(batched);
        const std::size_t failingByte = failed * STEP_SIZE + STEP_SIZE / 2;  // past the end: none
        failPrinterAt(device, failingByte, DEVICE_FAULT);
        beginPrinterBatch(batched);
        for (std::size_t i = 0; i < STEPS; ++i) {
            beginPrinterStep(batched);
            sendToPrinter(batched, step);
            finishPrinterStep(batched);
        }
        ErrorNumber failure = 0;
        EXPECT_EQ(sendPrinterBatch(batched, &failure), failed) << failed;
        EXPECT_EQ(writeSizes(device), std::vector<std::size_t>{STEPS * STEP_SIZE}) << failed;
        EXPECT_EQ(failure, failed == STEPS ? 0 : DEVICE_FAULT) << failed;
        EXPECT_EQ(device.received.size(), std::min(failingByte, STEPS * STEP_SIZE)) << failed;
        beginPrinterBatch(batched);
        beginPrinterStep(batched);
        sendToPrinter(batched, "\r\n");
        finishPrinterStep(batched);
        EXPECT_EQ(sendPrinterBatch(batched, &failure), 1u) << failed;
        EXPECT_EQ(device.received.substr(device.received.size() - 2), "\r\n") << failed;
    }
}
