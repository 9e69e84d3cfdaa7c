#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driver.h"
#include "support/test_program.h"

namespace {

// The whole program with scripted keys, from the title to the farewell.
struct ProgramFixture : ::testing::Test, TestProgram {};

// The row after the screen chart's header. Only the chart scrolls in these
// runs, so its rows are those that scrolled off, then the non-empty ones that
// the clear after it wiped: those after the destination menu's last row.
std::string firstScreenDayLine(const KeyScript& script) {
    std::vector<std::string> rows = script.scrolledOff;
    const std::vector<std::string>& wiped = script.clearedRows;
    std::size_t menuEnd = wiped.size();
    for (std::size_t i = 0; i < wiped.size(); ++i) {
        if (wiped[i].find("Enter Selection Number") != std::string::npos) menuEnd = i + 1;
    }
    for (std::size_t i = menuEnd; i < wiped.size(); ++i) rows.push_back(wiped[i]);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].rfind("DATE", 0) != 0) continue;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (!rows[j].empty()) return rows[j];
        }
    }
    return "no day line";
}

// The summary's span row, "... TO ...".
std::string summarySpanRow(const KeyScript& script) {
    for (const std::string& row : script.clearedRows) {
        if (row.find(" TO ") != std::string::npos) return row;
    }
    return "no summary";
}

// The printed line after the header and its two empty lines, trailing blanks cut.
std::string firstPrintedDayLine(const Text& received) {
    const std::size_t header = received.find("DATE");
    if (header == Text::npos) return "no header";
    const std::size_t start = received.find("\r\n\r\n\r\n", header);
    if (start == Text::npos) return "no day line";
    std::string line = received.substr(start + 6, received.find("\r\n", start + 6) - (start + 6));
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Requests whose dates, weekdays and span end were checked against an
// independent computation of the chart's arithmetic (single-precision values
// where they are stored, double between). Each group shows one rule:
// a fractional start month steps its own row; a chart before the birth date
// takes its weekdays from the start date; the row start's weekday sum and the
// span's last day are each rounded once.
struct FidelityCase {
    const char* answers;  // start, birth, days, cycles, each line ended by Enter
    const char* span;     // the summary's row 7
    const char* screenLine;
    const char* printedLine;
};

const FidelityCase FIDELITY_CASES[] = {
    // A fractional start month: the month length of its index, no carrying.
    {"0.25,15,1988\n1,1,1960\n3\nP\n", "December 15  1988 TO December 17  1988",
     "Fri 1                                  X                    P",
     "Fri  Dec 1  1988                       X                    P"},
    {"2.5,30,1989\n1,12,1988\n3\nA\n", "December 30  1989 TO December 4  1989",
     "Thu 1                     S       I    X       P", "Thu  Dec 1  1989          S       I    X       P"},
    {"0.5,31,1988\n1,12,1988\n3\nA\n", "December 31  1988 TO December 5  1988",
     "Sun 1                     SP      I    X", "Sun  Dec 1  1988          SP      I    X"},
    // Before the birth date, far from it: the start date's own weekday.
    {"1,1,1\n12,31,47733\n2\nS\n", "January 1  1 TO January 2  1", "Mon 1                       S          X",
     "Mon  Jan 1  1               S          X"},
    {"3,26,263\n8,21,47257\n3\nA\n", "March 26  263 TO March 28  263",
     "Thu 26                      P          X   I                S",
     "Thu  Mar 26  263            P          X   I                S"},
    {"2,15,156\n3,3,47103\n3\nI\n", "February 15  156 TO February 17  156",
     "Sun 15                                 X                    I",
     "Sun  Feb 15  156                       X                    I"},
    // After the birth date with more than 2^24 days between: the weekday sum in double.
    {"11,8,46057\n6,22,94\n3\nS\n", "November 8  46057 TO November 10  46057",
     "Thu 8                              S   X", "Thu  Nov 8  46057                  S   X"},
    {"7,4,47733\n2,19,56\n3\nA\n", "July 4  47733 TO July 6  47733",
     "Sat 4                    P       I     X          S", "Sat  Jul 4  47733        P       I     X          S"},
    {"12,1,46141\n5,7,105\n3\nP\n", "December 1  46141 TO December 3  46141",
     "Fri 1                    P             X", "Fri  Dec 1  46141        P             X"},
    // The span's last day: startDay + days - 1 rounded once.
    {"5,12.1,133\n1,1,95\n20\nI\n", "May 12.1  133 TO June .1000004  133", "Tue 12.1                             I X",
     "Tue  May 12.1  133"},  // 19 columns: the plot area starts a new line
    {"4,16.1,1716\n1,12,1700\n16\nA\n", "April 16.1  1716 TO May 1.1  1716",
     "Tue 16.1                            I  X           S       P", "Tue  Apr 16.1  1716"},
    {"2,28.5,205\n1,12,200\n35.7\nS\n", "February 28.5  205 TO April 4.200001  205",
     "Tue .5                           S     X", "Tue  Mar .5  205                 S     X"},
    {"10,5.78,1177\n1,1,1177\n26.8\nP\n", "October 5.78  1177 TO November .5799999  1177",
     "Tue 5.78                               X           P", "Tue  Oct 5.78  1177"},
};

TEST(ChartProgram, DatesAndWeekdaysFollowTheArithmeticRules) {
    for (const FidelityCase& c : FIDELITY_CASES) {
        {
            TestProgram screenRun;
            typeKeys(screenRun.script, std::string(" ") + c.answers + "1\rn");
            EXPECT_EQ(runProgram(screenRun.state), 0) << c.answers;
            EXPECT_EQ(summarySpanRow(screenRun.script), c.span) << c.answers;
            EXPECT_EQ(firstScreenDayLine(screenRun.script), c.screenLine) << c.answers;
        }
        {
            TestProgram printerRun;
            typeKeys(printerRun.script, std::string(" ") + c.answers + "2\nn");
            EXPECT_EQ(runProgram(printerRun.state), 0) << c.answers;
            EXPECT_EQ(firstPrintedDayLine(printerRun.printer.received), c.printedLine) << c.answers;
        }
    }
}

TEST_F(ProgramFixture, RoadExampleOnTheScreenThenAnotherChartOnThePrinter) {
    typeKeys(script,
             " 3,5,1989\n1,12,1988\n10\na\n"
             "x1"   // the menu ignores x; 1 is the screen
             "q\n"  // the closing prompt waits for Enter
             "y"    // another chart: the dialog again, without the title
             "3,5,1989\n1,12,1988\n10\na\n"
             "2 \n"  // the printer; the readiness box waits for Enter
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

// The fatal report through the program entry: the message with where it
// happened, "Hit any key", and the status of the error; a second Ctrl+C
// during the report ends the program with the same status, as any key does.
TEST_F(ProgramFixture, FatalReportEndsWithTheErrorNumberEvenAfterASecondCtrlC) {
    const struct {
        const char* name;
        const char* keys;
        int status;
        // From the row of the report down; the report's own row begins with
        // the first (it writes over what stood there, the box's edge).
        std::vector<std::string> lastRows;
    } cases[] = {
        {"a key after the report",
         " 3,5,1989\n1,12,1988\n10\na\n2\nx",
         DEVICE_UNAVAILABLE,
         {"Device unavailable in printer chart", "", "Hit any key to return to system", ""}},
        {"Ctrl+C during the report",
         " 3,5,1989\n1,12,1988\n10\na\n2\n\x03",
         DEVICE_UNAVAILABLE,
         {"Device unavailable in printer chart", "", "Hit any key to return to system", ""}},
        {"Ctrl+C in the dialog, then again",
         " 3,5,19\x03\x03",
         EXIT_AFTER_BREAK,
         {"Enter Starting Date for Chart (EX 1,12,1988):? 3,5,19*Break*", "Hit any key to return to system", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram run;
        run.printer.everyOpenFails = DEVICE_UNAVAILABLE;
        typeKeys(run.script, c.keys);
        EXPECT_EQ(runProgram(run.state), c.status);
        EXPECT_TRUE(run.script.keys.empty());
        EXPECT_EQ(run.printer.received, "");
        int first = 0;
        for (int row = 1; row <= SCREEN_ROWS && first == 0; ++row) {
            if (trimmedRow(run.state.console, row).starts_with(c.lastRows.front())) first = row;
        }
        ASSERT_NE(first, 0) << screenText(run.state.console);
        for (std::size_t i = 1; i < c.lastRows.size(); ++i) {
            EXPECT_EQ(trimmedRow(run.state.console, first + static_cast<int>(i)), c.lastRows[i]) << i;
        }
        EXPECT_EQ(run.state.console.screen.row, first + static_cast<int>(c.lastRows.size()) - 1);
        EXPECT_EQ(run.state.console.screen.column, 1);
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
