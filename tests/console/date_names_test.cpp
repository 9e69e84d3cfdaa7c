#include "console/date_names.h"

#include <gtest/gtest.h>

#include <string>

#include "console/output_target.h"
#include "console/printer_output.h"
#include "support/abbrev_printing.h"
#include "support/scripted_console.h"
#include "support/spaces_item.h"
#include "support/test_program.h"

namespace {

class ScreenNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        attachKeyScript(console, script);
        moveCursor(console, 3, 1);
    }
    ConsoleServices console;
    KeyScript script;
};

TEST_F(ScreenNamesTest, WeekdayAbbrevLeavesThePositionAfterTheText) {
    printWeekdayAbbrev(console, 5);
    // The fourth character is still blank: only three letters are written, and the cursor waits in
    // column 4.
    EXPECT_EQ(screenRow(console, 3).substr(0, 4), "Sun ");
    EXPECT_EQ(console.screen.row, 3);
    EXPECT_EQ(console.screen.column, 4);
}

TEST_F(ScreenNamesTest, NamesFollowOneAnotherOnTheLine) {
    printMonthName(console, 2.5f);  // a fractional month falls to December
    printWeekdayName(console, 7);
    EXPECT_EQ(trimmedRow(console, 3), "DecemberTuesday");
    // 8 letters of December and 7 of Tuesday fill columns 1 to 15.
    EXPECT_EQ(console.screen.column, 16);
}

TEST_F(ScreenNamesTest, ANameIsOneItemThatMovesWholeToTheNextRow) {
    // Six cells are left from column 75, too few for the nine letters of Wednesday, so the name is
    // not split but starts on row 4.
    moveCursor(console, 3, 75);
    printWeekdayName(console, 1);
    EXPECT_EQ(trimmedRow(console, 3), "");
    EXPECT_EQ(trimmedRow(console, 4), "Wednesday");
}

TEST(PrinterNames, WeekdayAndMonthAbbrevsShareTheLine) {
    TestProgram program;
    PrinterChannel& channel = program.state.printer;
    openPrinter(channel);
    printWeekdayAbbrevToPrinter(channel, 4);
    writeSpaces(printerTarget(channel), 2);
    printMonthAbbrevToPrinter(channel, 2);
    closePrinter(channel);
    EXPECT_EQ(program.printer.received, "Sat  Feb");
}

}  // namespace
