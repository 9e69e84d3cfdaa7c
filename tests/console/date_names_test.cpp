#include "console/date_names.h"

#include <gtest/gtest.h>

#include <string>

#include "console/output_target.h"
#include "support/scripted_console.h"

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
    EXPECT_EQ(screenRow(console, 3).substr(0, 4), "Sun ");
    EXPECT_EQ(console.screen.row, 3);
    EXPECT_EQ(console.screen.column, 4);
}

TEST_F(ScreenNamesTest, NamesFollowOneAnotherOnTheLine) {
    printMonthName(console, 2.5f);  // a fractional month falls to December
    printWeekdayName(console, 7);
    EXPECT_EQ(trimmedRow(console, 3), "DecemberTuesday");
    EXPECT_EQ(console.screen.column, 16);
}

TEST_F(ScreenNamesTest, ANameIsOneItemThatMovesWholeToTheNextRow) {
    moveCursor(console, 3, 75);
    printWeekdayName(console, 1);
    EXPECT_EQ(trimmedRow(console, 3), "");
    EXPECT_EQ(trimmedRow(console, 4), "Wednesday");
}

struct PrinterLog {
    std::string bytes;
};

ErrorNumber openLog(void*, const Text&) { return 0; }
std::size_t writeLog(void* context, const char* data, std::size_t size, ErrorNumber*) {
    static_cast<PrinterLog*>(context)->bytes.append(data, size);
    return size;
}
void closeLog(void*) {}

TEST(PrinterNames, WeekdayAndMonthAbbrevsShareTheLine) {
    PrinterLog log;
    PrinterChannel channel;
    channel.device = PrinterDevice{.context = &log, .open = openLog, .writeStep = writeLog, .close = closeLog};
    openPrinter(channel);
    printWeekdayAbbrevToPrinter(channel, 4);
    writeSpaces(printerTarget(channel), 2);
    printMonthAbbrevToPrinter(channel, 2);
    closePrinter(channel);
    EXPECT_EQ(log.bytes, "Sat  Feb");
}

}  // namespace
