/*
 * Runs the reports that end the program, after a fatal error or a break, and checks their rows,
 * the pause, the wait for a key and the exit status. Both leave by throwing ProgramExit, which
 * statusOf turns into a number to compare. The fixture replaces the keyboard callbacks with its
 * own, which reach it through the context pointer, so that it can record pauses and decide which
 * key arrives after one.
 */
#include "console/fatal_report.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace {

struct FatalReportTest : ::testing::Test {
    KeyScript script;
    ConsoleServices console;
    std::vector<int> pauses;
    // An empty text means that no key follows the pause, so the wait finds the queue empty and the
    // input counts as ended.
    Text lateKey = "k";  // typed after the pause

    void SetUp() override {
        attachKeyScript(console, script);
        // Plays the pause without spending time: it notes the length, drops the keys typed so far
        // and then queues lateKey as if it had been pressed afterwards.
        console.keyboard.discardTypedKeys = [](void* context, int milliseconds) {
            FatalReportTest& test = *static_cast<FatalReportTest*>(context);
            test.pauses.push_back(milliseconds);
            test.script.keys.clear();
            if (!test.lateKey.empty()) test.script.keys.push_back(test.lateKey);
        };
        console.keyboard.context = this;
        // The scripted keyboard reads its script through the context: route it here.
        console.keyboard.takeKey = [](void* context, Text& key) {
            KeyScript& keys = static_cast<FatalReportTest*>(context)->script;
            if (keys.keys.empty()) return false;
            key = keys.keys.front();
            keys.keys.pop_front();
            return true;
        };
        // With nothing queued, a real wait would never finish here; InputEnded takes its place.
        console.keyboard.waitForKey = [](void* context) {
            if (static_cast<FatalReportTest*>(context)->script.keys.empty()) throw InputEnded{};
        };
    }

    // The parameter is a plain function pointer, so the lambdas passed in cannot capture and get
    // the fixture as an argument. A report that returns is a failure, and -1 is a status none of
    // the tests expects.
    int statusOf(void (*report)(FatalReportTest&)) {
        try {
            report(*this);
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
        ADD_FAILURE() << "the report returned";
        return -1;
    }
};

TEST_F(FatalReportTest, ReportsTheMessageWithWhereItHappenedAndEndsWithTheNumber) {
    putScreenCharacters(console, "1,12,1988");
    typeKeys(script, "abc");  // typed before the pause: dropped
    int status =
        statusOf([](FatalReportTest& test) { reportFatalError(test.console, DEVICE_UNAVAILABLE, "printer chart"); });
    EXPECT_EQ(status, DEVICE_UNAVAILABLE);
    EXPECT_EQ(trimmedRow(console, 1), "1,12,1988");
    EXPECT_EQ(trimmedRow(console, 2), "Device unavailable in printer chart");
    EXPECT_EQ(trimmedRow(console, 3), "");
    EXPECT_EQ(trimmedRow(console, 4), "Hit any key to return to system");
    // The message begins on the row below the text already shown, an empty row separates it from
    // the prompt, and the prompt's line end leads to row 5.
    EXPECT_EQ(console.screen.row, 5);
    EXPECT_EQ(console.screen.column, 1);
    EXPECT_EQ(pauses, std::vector<int>{500});
    EXPECT_TRUE(script.keys.empty());  // the one key after the pause was read
}

TEST_F(FatalReportTest, NumberWithoutTextIsAnUnprintableError) {
    // The number has no message of its own but is still handed on unchanged as the exit status.
    EXPECT_EQ(statusOf([](FatalReportTest& test) { reportFatalError(test.console, 1000, "start"); }), 1000);
    EXPECT_EQ(trimmedRow(console, 2), "Unprintable error in start");
}

TEST_F(FatalReportTest, RedirectedOutputNeitherPausesNorWaits) {
    // Without an interactive display the text stays the same, but the typed "x" remains in the
    // queue and no pause is recorded.
    console.display.interactive = false;
    typeKeys(script, "x");
    EXPECT_EQ(statusOf([](FatalReportTest& test) { reportFatalError(test.console, OVERFLOW_ERROR, "chart dialog"); }),
              OVERFLOW_ERROR);
    EXPECT_EQ(trimmedRow(console, 2), "Overflow in chart dialog");
    EXPECT_EQ(trimmedRow(console, 4), "Hit any key to return to system");
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(script.keys.size(), 1u);
}

TEST_F(FatalReportTest, CtrlCOrEndOfInputDuringTheWaitEndsWithTheSameStatus) {
    for (Text key : {Text(1, '\x03'), Text()}) {
        lateKey = key;  // none at all: the input has ended
        // Both rounds expect the cursor on row 5, so the second must start from a blank screen
        // again.
        blankScreenModel(console.screen);
        // The status stays that of the error: neither the Ctrl+C nor the ended input replaces it.
        EXPECT_EQ(statusOf([](FatalReportTest& test) { reportFatalError(test.console, DEVICE_FAULT, "x"); }),
                  DEVICE_FAULT);
        EXPECT_EQ(console.screen.row, 5);
    }
}

TEST_F(FatalReportTest, BreakIsShownAtTheCursorAndEndsWith130) {
    putScreenCharacters(console, "Enter birth date? 1,12");
    EXPECT_EQ(statusOf([](FatalReportTest& test) { reportBreak(test.console); }), EXIT_AFTER_BREAK);
    // Unlike an error message, the break mark joins the text at the cursor, so the prompt already
    // follows on row 2.
    EXPECT_EQ(trimmedRow(console, 1), "Enter birth date? 1,12*Break*");
    EXPECT_EQ(trimmedRow(console, 2), "Hit any key to return to system");  // no empty line between
    EXPECT_EQ(pauses, std::vector<int>{500});
    EXPECT_TRUE(script.keys.empty());
}

}  // namespace
