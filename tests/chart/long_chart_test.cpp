#include <gtest/gtest.h>

#include "app/chart_summary.h"
#include "chart/printer_chart.h"
#include "chart/screen_chart.h"
#include "errors/error_handler.h"
#include "support/chart_request.h"
#include "support/test_program.h"

namespace {

// A Ctrl+C that arrives while the chart has written this many lines.
struct BreakAfter {
    int linesLeft;
};

void countLine(void* context) {
    BreakAfter& breaker = *static_cast<BreakAfter*>(context);
    if (--breaker.linesLeft < 0) throw BreakRequest{};
}

struct LongChartFixture : ::testing::Test, TestProgram {
    BreakAfter breaker{3000};
    void SetUp() override {
        state.console.keyboard.serviceEvents = countLine;
        state.console.keyboard.context = &breaker;  // the script's keys are not needed here
        installErrorHandler(state);
    }
};

TEST_F(LongChartFixture, HugeDayCountAndYearShowTheSummaryAtOnce) {
    setChartRequest(state, {3, 5, 1e30f}, {1, 12, 1e30f}, 1e30f);
    showChartSummary(state);
    EXPECT_EQ(trimmedRow(state.console, 3), "Your Birthday is January 12  1E+30");
    EXPECT_EQ(trimmedRow(state.console, 7).substr(0, 18), "March 5  1E+30 TO ");
}

TEST_F(LongChartFixture, ScreenChartBeyondAnyCounterRunsUntilCtrlC) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 1e30f);
    EXPECT_THROW(writeScreenChart(state), BreakRequest);
    EXPECT_EQ(state.chartRow.rowDayCount, 418 + 2999);
}

// Every line made before the Ctrl+C reaches the device, though the lines go
// out many to a write: the listing is the one of a chart of as many days,
// without its form feed.
TEST_F(LongChartFixture, PrinterChartIsStoppedByCtrlCBetweenLines) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 1e30f);
    EXPECT_THROW(writePrinterChart(state), BreakRequest);
    EXPECT_EQ(state.chartRow.rowDayCount, 418 + 2999);
    TestProgram whole;
    setChartRequest(whole.state, {3, 5, 1989}, {1, 12, 1988}, 3000);
    writePrinterChart(whole.state);
    const Text formFeedLine = "\f\r\n";
    ASSERT_EQ(whole.printer.received.substr(whole.printer.received.size() - 3), formFeedLine);
    EXPECT_EQ(printer.received, whole.printer.received.substr(0, whole.printer.received.size() - 3));
    EXPECT_GT(printer.writes.size(), 2u) << "the lines went out in batches";
}

TEST_F(LongChartFixture, ChartOfAHugeYearStillSteps) {
    breaker.linesLeft = 400;
    setChartRequest(state, {12, 31, 1e30f}, {1, 12, 1988}, 1e30f);
    EXPECT_THROW(writeScreenChart(state), BreakRequest);
    EXPECT_GE(state.chartRow.rowMonth, 1);
    EXPECT_LE(state.chartRow.rowMonth, 12);
}

}  // namespace
