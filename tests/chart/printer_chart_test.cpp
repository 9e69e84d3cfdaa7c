#include <gtest/gtest.h>

#include "chart/printer_chart.h"
#include "chart/screen_chart.h"
#include "chart_lines.h"
#include "errors/error_handler.h"
#include "support/chart_request.h"
#include "support/test_program.h"

namespace {

const std::string CRLF = "\r\n";

std::string printedLegendAndHeader() {
    return std::string(36, ' ') + "SYMBOLS" + CRLF + std::string(36, ' ') + "-------" + CRLF + std::string(28, ' ') +
           "X... CENTER LINE" + CRLF + std::string(28, ' ') + "P... PHYSICAL (23-DAYS)" + CRLF + std::string(28, ' ') +
           "S... SENSITIVITY (28-DAYS)" + CRLF + std::string(28, ' ') + "I... INTELLECTUAL (33-DAYS)" + CRLF + CRLF +
           CRLF + std::string(7, ' ') + "DATE" + std::string(9, ' ') + "(-)" + std::string(18, ' ') + "(X)" +
           std::string(18, ' ') + "(+)" + CRLF + CRLF + CRLF;
}

std::string printedDatePart(const ExpectedDay& d, const char* month, int year) {
    return std::string(d.weekday) + "  " + month + " " + std::to_string(d.day) + "  " + std::to_string(year) + " ";
}

const std::string FORM_FEED_END = "\f\r\n";

struct PrinterChartFixture : ::testing::Test, TestProgram {
    void SetUp() override { installErrorHandler(state); }
};

std::string roadListing() {
    std::string listing = printedLegendAndHeader();
    for (const ExpectedDay& d : ROAD_DAYS) {
        listing += dayLine(printedDatePart(d, "Mar", 1989), d.physical, d.sensitivity, d.intellectual) + CRLF;
    }
    return listing + FORM_FEED_END;
}

TEST_F(PrinterChartFixture, RoadExampleListingByteForByte) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    const std::uint8_t z = 'Z';
    writeScreenCells(state.console.screen, 1, 1, &z, 1);
    writePrinterChart(state);
    EXPECT_EQ(printer.received, roadListing());
    EXPECT_EQ(printer.openCount, 1);
    EXPECT_EQ(printer.closeCount, 1);
    EXPECT_FALSE(state.printer.open);
    EXPECT_EQ(screenText(state.console), std::string(25, '\n')) << "the screen stays cleared";
    EXPECT_EQ(script.presents, 0) << "no key wait at the end";
}

TEST_F(PrinterChartFixture, BirthdayAddsTheBannerAndAnEmptyLine) {
    setChartRequest(state, {1, 10, 1989}, {1, 12, 1988}, 5);
    writePrinterChart(state);
    const std::vector<ExpectedDay> days = {{"Tue", 10, 28, 44, 47},
                                           {"Wed", 11, 30, 48, 50},
                                           {"Thu", 12, 34, 51, 53},
                                           {"Fri", 13, 39, 55, 56},
                                           {"Sat", 14, 44, 58, 58}};
    std::string listing = printedLegendAndHeader();
    for (const ExpectedDay& d : days) {
        if (d.day == 12) listing += std::string(28, ' ') + "--- HAPPY  1  BIRTHDAY ---" + CRLF + CRLF;
        listing += dayLine(printedDatePart(d, "Jan", 1989), d.physical, d.sensitivity, d.intellectual) + CRLF;
    }
    EXPECT_EQ(printer.received, listing + FORM_FEED_END);
}

TEST_F(PrinterChartFixture, DayCountBelowOnePrintsLegendHeaderAndFormFeed) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 0.5f);
    writePrinterChart(state);
    EXPECT_EQ(printer.received, printedLegendAndHeader() + FORM_FEED_END);
}

TEST_F(PrinterChartFixture, DatePartsOfOtherLengths) {
    setChartRequest(state, {1, 15, 1988}, {1, 12, 1988}, 1, CycleSelection::Physical);
    writePrinterChart(state);
    const std::string first = printer.received.substr(printedLegendAndHeader().size(), 18);
    EXPECT_EQ(first, "Fri  Jan 15  1988 ");

    printer.received.clear();
    setChartRequest(state, {1, 15, 88}, {1, 12, 88}, 1, CycleSelection::Physical);
    writePrinterChart(state);
    const std::string line = printer.received.substr(printedLegendAndHeader().size());
    EXPECT_EQ(line.substr(0, 18), "Thu  Jan 15  88   ");
    EXPECT_EQ(line.find(CRLF), 65u);

    printer.received.clear();
    setChartRequest(state, {1, 15, 19880}, {1, 12, 19880}, 1, CycleSelection::Physical);
    writePrinterChart(state);
    const std::string longDate = printer.received.substr(printedLegendAndHeader().size());
    // A date part past column 18: the move to column 19 starts a line of its own.
    EXPECT_EQ(longDate.substr(0, 21), "Thu  Jan 15  19880 \r\n");
    EXPECT_EQ(longDate.find(CRLF, 21), 21u + 65u);
}

// A failure repeats just the step it hit: what went before it stays on the
// paper and the whole step is sent again.
TEST_F(PrinterChartFixture, FailedStepIsSentAgainAfterTheOperatorsEnter) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    const std::string listing = roadListing();
    failPrinterAt(printer, 40, DEVICE_TIMEOUT);  // the Y of SYMBOLS
    typeKeys(script, "x\n");
    writePrinterChart(state);
    EXPECT_EQ(printer.received, listing.substr(0, 40) + listing);
    EXPECT_EQ(trimmedRow(state.console, 1), "DEVICE NOT READY. FIX AND PRESS ENTER.x");
    EXPECT_TRUE(script.keys.empty());
}

// A move to a column that fails lands in the same column when repeated.
TEST_F(PrinterChartFixture, RepeatedMoveInThePlotAreaKeepsTheColumns) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    const std::string listing = roadListing();
    const std::size_t inPlotArea = printedLegendAndHeader().size() + 30;
    failPrinterAt(printer, inPlotArea, DEVICE_FAULT, 3);
    typeKeys(script, "\n\n\n");
    writePrinterChart(state);
    EXPECT_EQ(printer.received, listing);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(trimmedRow(state.console, row), "DEVICE NOT READY. FIX AND PRESS ENTER.") << row;
    }
}

// The day lines go to the device many at a time. A write taken only in part
// fails the step it stopped in alone: the lines before it stay on the paper
// once, the step is sent again from its start, after the operator's answer,
// and the lines after it follow. Taken up to the separator's second space, the
// second step is repeated; taken up to a weekday's second letter, the line
// goes on from column 1 with the weekday again, and its plot area stays in
// place.
TEST_F(PrinterChartFixture, ShortWriteInsideABatchOfLinesRepeatsTheStepItHit) {
    const struct {
        std::size_t line;   // of the ten, from 0
        std::size_t taken;  // of the line's characters
        const char* name;
    } cases[] = {
        {0, 4, "the batch's second step"}, {2, 4, "a later line's second step"}, {3, 1, "a later line's first step"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram program;
        installErrorHandler(program.state);
        setChartRequest(program.state, {3, 5, 1989}, {1, 12, 1988}, 10);
        const std::size_t lineStart = printedLegendAndHeader().size() + c.line * 67;
        failPrinterAt(program.printer, lineStart + c.taken, ACCEPTED_IN_PART);
        typeKeys(program.script, "\n");
        writePrinterChart(program.state);

        std::string expected = printedLegendAndHeader();
        for (std::size_t i = 0; i < ROAD_DAYS.size(); ++i) {
            const ExpectedDay& d = ROAD_DAYS[i];
            std::string datePart = printedDatePart(d, "Mar", 1989);
            if (i == c.line) {
                // What was taken of the step, then the whole step again.
                const std::size_t stepStart = c.taken < 3 ? 0 : 3;
                datePart.insert(stepStart, datePart.substr(stepStart, c.taken - stepStart));
            }
            expected += dayLine(datePart, d.physical, d.sensitivity, d.intellectual) + CRLF;
        }
        EXPECT_EQ(program.printer.received, expected + FORM_FEED_END);
        EXPECT_EQ(trimmedRow(program.state.console, 1), "BAD DISK. REPALCE AND PRESS ENTER.");

        std::size_t failed = 0;
        while (failed < program.printer.writes.size() &&
               program.printer.writes[failed].accepted == program.printer.writes[failed].data.size()) {
            ++failed;
        }
        ASSERT_LT(failed + 1, program.printer.writes.size());
        const PrinterWrite& batch = program.printer.writes[failed];
        EXPECT_EQ(batch.data.size(), 10u * 67u) << "all ten lines in one write";
        EXPECT_EQ(batch.accepted, c.line * 67 + c.taken);
        const std::string repeated = c.taken < 3 ? ROAD_DAYS[c.line].weekday : "  Mar ";
        EXPECT_EQ(program.printer.writes[failed + 1].data.substr(0, repeated.size()), repeated)
            << "the step again from its start";
    }
}

TEST_F(PrinterChartFixture, FailedOpeningIsRepeated) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    printer.openFailures = {PERMISSION_DENIED};
    typeKeys(script, "\n");
    writePrinterChart(state);
    EXPECT_EQ(printer.openCount, 2);
    EXPECT_EQ(printer.received, roadListing());
    EXPECT_TRUE(script.keys.empty());
}

// A device that reports at the close that the end failed (a spooler that
// refused the finished document) has the operator told, once: the listing is
// not sent again, and after Enter the chart is over.
TEST_F(PrinterChartFixture, FailedCloseIsToldOnceAndEndsTheListing) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 10);
    printer.closeFails = DEVICE_FAULT;
    typeKeys(script, "\n");
    writePrinterChart(state);
    EXPECT_EQ(printer.received, roadListing());
    EXPECT_EQ(printer.closeCount, 1);
    EXPECT_FALSE(state.printer.open);
    EXPECT_EQ(trimmedRow(state.console, 1), "DEVICE NOT READY. FIX AND PRESS ENTER.");
    EXPECT_TRUE(script.keys.empty());
}

TEST_F(PrinterChartFixture, FormFeedAndItsLineEndAreOneStep) {
    setChartRequest(state, {3, 5, 1989}, {1, 12, 1988}, 1);
    const std::string listing = printedLegendAndHeader() +
                                dayLine(printedDatePart(ROAD_DAYS[0], "Mar", 1989), 59, 36, 28) + CRLF + FORM_FEED_END;
    failPrinterAt(printer, listing.size() - 1, OUT_OF_PAPER);  // the line feed after it
    typeKeys(script, "\n");
    writePrinterChart(state);
    EXPECT_EQ(printer.received, listing.substr(0, listing.size() - 1) + FORM_FEED_END);
    EXPECT_EQ(printer.closeCount, 1);
}

// The printed day lines carry the screen's dates, weekdays and symbols.
TEST_F(PrinterChartFixture, DayLinesMatchTheScreenChart) {
    setChartRequest(state, {12, 25, 1999}, {1, 12, 1988}, 11);
    writePrinterChart(state);
    script.keys = {"\r"};
    setChartRequest(state, {12, 25, 1999}, {1, 12, 1988}, 11);
    writeScreenChart(state);
    const std::string body = printer.received.substr(printedLegendAndHeader().size());
    std::size_t at = 0;
    for (int i = 0; i < 11; ++i) {
        const std::size_t end = body.find(CRLF, at);
        const std::string printed = body.substr(at, end - at);
        at = end + 2;
        const std::string shown = screenRow(state.console, 11 + i).substr(0, 65);
        EXPECT_EQ(printed.substr(0, 3), shown.substr(0, 3)) << i;
        EXPECT_EQ(printed.substr(18), shown.substr(18)) << i;
        const std::string day = shown.substr(3, 4);
        EXPECT_EQ(printed.substr(8, 4), day) << i;
        EXPECT_EQ(printed.substr(5, 3), i < 7 ? "Dec" : "Jan") << i;
        EXPECT_EQ(printed.substr(i < 7 ? 12 : 11, 6), i < 7 ? " 1999 " : " 2000 ") << i;
    }
}

}  // namespace
