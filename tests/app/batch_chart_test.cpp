#include <gtest/gtest.h>

#include <string>

#include "app/batch_chart.h"
#include "chart/cycles.h"
#include "chart/printer_chart.h"
#include "console/output_buffer.h"
#include "errors/error_handler.h"
#include "support/batch_output.h"
#include "support/chart_request.h"
#include "support/string_output.h"
#include "support/test_printer.h"

namespace {

std::string batchChart(const BatchRequest& request) { return writtenBatchChart(request); }

BatchRequest request(ChartDate start, ChartDate birth, float days, BatchFormat format,
                     CycleSelection selection = CycleSelection::All) {
    return batchRequest(start, birth, days, format, selection);
}

// The printer's listing of the same request, with LF for CR LF and without
// the form feed line.
std::string printedListingAsText(ChartDate start, ChartDate birth, float days, CycleSelection selection) {
    // This is the interactive path: the handler is installed and the request set on the state by
    // hand before the chart is written, where batchChart passes a request instead.
    ProgramState state;
    TestPrinter printer;
    state.printer.device = testPrinterDevice(printer);
    installErrorHandler(state);
    setChartRequest(state, start, birth, days, selection);
    writePrinterChart(state);
    std::string text = printer.received;
    // The listing must end with a form feed and its CR LF. These three characters are checked here
    // and then cut, since the text format has no counterpart for them.
    EXPECT_EQ(text.substr(text.size() - 3), "\f\r\n");
    text.resize(text.size() - 3);
    std::string lines;
    for (char c : text) {
        // Dropping each CR turns the printer's CR LF into the lone LF of the text format and
        // leaves all other characters as sent.
        if (c != '\r') lines += c;
    }
    return lines;
}

TEST(BatchText, ThePrintedListingsLinesWithLineFeeds) {
    // A float holds every whole number only up to 2^24 = 16777216. The chart from 1/1/47732 with a
    // birth date in 1800 starts about 900 days short of that, so its 2000 days carry the count
    // across; at year 1e30 adding one no longer changes the value at all.
    const struct {
        ChartDate start, birth;
        float days;
        CycleSelection selection;
    } cases[] = {
        {{3, 5, 1989}, {1, 12, 1988}, 10, CycleSelection::All},
        {{1, 5, 1989}, {1, 12, 1988}, 40, CycleSelection::Physical},       // a birthday banner
        {{3, 5, 1989}, {1, 12, 1988}, 0.5f, CycleSelection::All},          // no day line
        {{12, 20, 1988}, {1, 12, 1990}, 20, CycleSelection::Sensitivity},  // before the birth date
        {{3, 5.5f, 1989}, {1, 12, 1988}, 3, CycleSelection::Intellectual},
        // Longer charts, each line composed in place: birthdays over the
        // years, each selection, counts far before the birth date, fractional
        // dates and counts, the years past 9999 whose date part reaches past
        // column 18, counts across 2^24 and a year without whole steps.
        {{1, 5, 1989}, {1, 12, 1988}, 3000, CycleSelection::All},
        {{3, 5, 1989}, {1, 12, 1988}, 1000, CycleSelection::Sensitivity},
        {{3, 5, 1989}, {1, 12, 1988}, 1000, CycleSelection::Intellectual},
        {{5, 17, 1700}, {1, 12, 1988}, 1000, CycleSelection::Physical},
        {{2.5f, 5, 1989}, {1, 12, 1988}, 1000, CycleSelection::All},
        {{3, 5, 1989}, {1, 12.5f, 1988}, 1000, CycleSelection::All},
        {{3, 5, 1989}, {1, 12, 1988}, 1000.5f, CycleSelection::All},
        {{11, 1, 9999}, {1, 12, 1988}, 1000, CycleSelection::All},
        {{12, 1, 29367}, {1, 12, 1988}, 1000, CycleSelection::All},
        {{1, 1, 47732}, {1, 1, 1800}, 2000, CycleSelection::All},
        {{3, 5, 1e30f}, {1, 12, 1988}, 400, CycleSelection::All},
        {{3, 5, -12000}, {1, 12, 1988}, 400, CycleSelection::All},
        // Whole stretches: a birthday on 29 February over 1900 and 2000,
        // years through 0, years near 2^24.
        {{2, 27, 1896}, {2, 29, 1896}, 40000, CycleSelection::All},
        {{12, 1, -3}, {1, 12, 1988}, 3000, CycleSelection::Sensitivity},
        {{1, 1, 16776600}, {1, 1, 16776590}, 800, CycleSelection::All},
    };
    for (const auto& c : cases) {
        const std::string text = batchChart(request(c.start, c.birth, c.days, BatchFormat::Text, c.selection));
        EXPECT_EQ(text, printedListingAsText(c.start, c.birth, c.days, c.selection)) << c.days;
        // The comparison above has its form feed and carriage returns removed on the printer's
        // side only, so these two checks state outright that the batch text holds neither.
        EXPECT_EQ(text.find('\f'), std::string::npos);
        EXPECT_EQ(text.find('\r'), std::string::npos);
    }
}

TEST(BatchCsv, HeaderAndDaysOfTheSelectedCycles) {
    // From 1/12/1988 to 3/5/1989 is 366 + 52 = 418 days. 418 is 26 past a multiple of 28, and 100
    // times the sine of 26/28 of a turn is -43.4. Day 420 is 15 whole periods, so its value is
    // zero and it is critical; day 419 is not, because the zero falls on a day of its own.
    EXPECT_EQ(batchChart(request({3, 5, 1989}, {1, 12, 1988}, 3, BatchFormat::Csv, CycleSelection::Sensitivity)),
              "date,weekday,days_since_birth,sensitivity_column,sensitivity_value,sensitivity_critical\r\n"
              "1989-03-05,Sunday,418,36,-43.4,false\r\n"
              "1989-03-06,Monday,419,39,-22.3,false\r\n"
              "1989-03-07,Tuesday,420,44,0.0,true\r\n");
    // With the start on the birth date the count is 0, where all three cycles stand at zero:
    // column 44, value 0.0 and critical. The default selection also fixes the order of the column
    // groups.
    const std::string all = batchChart(request({1, 12, 1988}, {1, 12, 1988}, 1, BatchFormat::Csv));
    EXPECT_EQ(all,
              "date,weekday,days_since_birth,physical_column,physical_value,physical_critical,"
              "sensitivity_column,sensitivity_value,sensitivity_critical,"
              "intellectual_column,intellectual_value,intellectual_critical\r\n"
              "1988-01-12,Tuesday,0,44,0.0,true,44,0.0,true,44,0.0,true\r\n");
}

TEST(BatchCsv, DaysBeforeTheBirthDateCountBelowZero) {
    const std::string csv =
        batchChart(request({1, 10, 1988}, {1, 12, 1988}, 2, BatchFormat::Csv, CycleSelection::Physical));
    EXPECT_NE(csv.find("1988-01-10,Sunday,-2,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("1988-01-11,Monday,-1,"), std::string::npos) << csv;
}

// A fractional start day puts the days between the zeros: a day is critical
// where the value crosses zero before the next one, rising (3/23.5, 4/16)
// as well as falling, besides the zero days themselves.
TEST(BatchCsv, CriticalWhereTheValueCrossesZeroEitherWay) {
    // The count starts at 418.5. Day 425.5 is 11.5 past 18 periods of 23, exactly half a cycle and
    // so a zero. Day 436.5 is at 22.5, and the next day, at 0.5 of the new cycle, is already
    // positive, so the rise is crossed in between.
    const std::string csv =
        batchChart(request({3, 5.5f, 1989}, {1, 12, 1988}, 60, BatchFormat::Csv, CycleSelection::Physical));
    std::string critical;
    // Starts after the header and goes from row to row. This relies on the last row ending in CR
    // LF too, which puts at on csv.size() and ends the loop.
    for (std::size_t at = csv.find("\r\n") + 2; at < csv.size(); at = csv.find("\r\n", at) + 2) {
        const std::string row = csv.substr(at, csv.find("\r\n", at) - at);
        // Only the physical cycle is selected, so its critical flag is the last field of the row
        // and the ending alone decides.
        if (row.ends_with(",true")) critical += row + "\n";
    }
    // The dates lose their half day at the month's end, as 3/30.5 is followed by April 1, but the
    // counts keep theirs. That is why the April rows have whole dates beside counts such as 448.5.
    EXPECT_EQ(critical,
              "3/12.5/1989,Sunday,425.5,44,0.0,true\n"
              "3/23.5/1989,Thursday,436.5,41,-13.6,true\n"
              "1989-04-05,Tuesday,448.5,44,0.0,true\n"
              "1989-04-16,Saturday,459.5,41,-13.6,true\n"
              "1989-04-28,Thursday,471.5,44,0.0,true\n");
}

TEST(BatchJson, RequestSummaryAndDays) {
    // Two days from 3/5 end on 3/6, so "to" is the last day shown, not the day after it. The
    // values follow from 418 and 419 being 4 and 5 past a multiple of 23. Day objects are
    // separated by a comma before the line feed, with none after the last.
    const std::string json =
        batchChart(request({3, 5, 1989}, {1, 12, 1988}, 2, BatchFormat::Json, CycleSelection::Physical));
    EXPECT_EQ(json,
              "{\"request\":{\"start\":{\"month\":3,\"day\":5,\"year\":1989},"
              "\"birth\":{\"month\":1,\"day\":12,\"year\":1988},\"days\":2,\"cycles\":\"P\"},\n"
              "\"summary\":{\"birthday\":{\"month\":1,\"day\":12,\"year\":1988},\"weekday_of_birth\":\"Tuesday\","
              "\"days_since_birth\":418,\"years_since_birth\":1.14,"
              "\"from\":{\"month\":3,\"day\":5,\"year\":1989},\"to\":{\"month\":3,\"day\":6,\"year\":1989}},\n"
              "\"days\":[\n"
              "{\"date\":\"1989-03-05\",\"weekday\":\"Sunday\",\"days_since_birth\":418,"
              "\"physical\":{\"column\":59,\"value\":88.8,\"critical\":false}},\n"
              "{\"date\":\"1989-03-06\",\"weekday\":\"Monday\",\"days_since_birth\":419,"
              "\"physical\":{\"column\":61,\"value\":97.9,\"critical\":false}}\n"
              "]}\n");
}

TEST(BatchJson, NoDayIsAnEmptyArray) {
    // Half a day gives no day line. The key "days" occurs twice, as the requested number and as
    // the array, so one check looks for the number with its comma and the other takes the last 12
    // characters, which are the empty array and the closing brace.
    const std::string json = batchChart(request({3, 5, 1989}, {1, 12, 1988}, 0.5f, BatchFormat::Json));
    EXPECT_NE(json.find("\"days\":0.5,"), std::string::npos);
    EXPECT_EQ(json.substr(json.size() - 12), "\"days\":[\n]}\n");
}

// The ISO form needs whole parts and a year that fits four digits: 88 is padded to 0088, while
// 12000 falls back to the month/day/year form, as a fractional day or month does.
TEST(BatchDates, IsoWhereWholeNumberFormatOtherwise) {
    const struct {
        ChartDate start;
        const char* firstDate;
    } cases[] = {
        {{3, 5, 1989}, "1989-03-05"}, {{1, 1, 88}, "0088-01-01"},      {{3, 5.5f, 1989}, "3/5.5/1989"},
        {{1, 1, 12000}, "1/1/12000"}, {{0.5f, 1, 1989}, "1.5/1/1989"},  // as the chart steps it
    };
    for (const auto& c : cases) {
        const std::string csv =
            batchChart(request(c.start, {1, 12, 1988}, 1, BatchFormat::Csv, CycleSelection::Physical));
        // Skips the header line; what stands before the first comma is then the date of the first
        // day.
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        EXPECT_EQ(row.substr(0, row.find(',')), c.firstDate);
    }
}

// The value is 100 times the sine of days/period of a turn. For period 33, day 16 gives 9.5 and
// day 17 would give -9.5, so day 16 is critical; day -1 is not, because day 0 is itself the zero.
TEST(CycleValues, SineOfThePhaseAndTheCriticalDays) {
    const struct {
        double days, period, value;
        bool critical;
    } cases[] = {
        {0, 23, 0, true},       {23, 23, 0, true},      {11, 23, 13.6, true},  // crosses zero before day 12
        {12, 23, -13.6, false}, {22, 23, -27.0, false},                        // day 23 is the zero
        {7, 28, 100, false},    {14, 28, 0, true},                             // half a cycle is a zero
        {13, 28, 22.3, false},  {21, 28, -100, false},  {-1, 33, -18.9, false},
        {16, 33, 9.5, true},    {0.5, 28, 11.2, false},
    };
    for (const auto& c : cases) {
        // Expected values are given to one decimal, so 0.05 allows just their rounding.
        EXPECT_NEAR(cycleValue(c.days, c.period), c.value, 0.05) << c.days << "/" << c.period;
        EXPECT_EQ(isCriticalDay(c.days, c.period), c.critical) << c.days << "/" << c.period;
    }
}

// A rising crossing counts as a falling one does: the day before it is
// critical, two days before it is not.
TEST(CycleValues, CriticalBeforeARisingCrossing) {
    // Half days step over the zero without landing on it: 22.5 of 23 is followed by 23.5, which is
    // positive, while 21.5 is followed by 22.5, still negative. The cases at -0.5 and -1.5 show
    // the same below a count of zero.
    const struct {
        double days, period, value;
        bool critical;
    } cases[] = {
        {22.5, 23, -13.6, true},
        {21.5, 23, -39.8, false},
        {-0.5, 28, -11.2, true},
        {-1.5, 28, -33.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(cycleValue(c.days, c.period), c.value, 0.05) << c.days << "/" << c.period;
        EXPECT_EQ(isCriticalDay(c.days, c.period), c.critical) << c.days << "/" << c.period;
    }
}

// --chart --printer: the listing that option 2 prints, byte for byte; a
// printer failure (at the opening, in the middle, at the close) is not
// offered to an operator but ends the chart with the error's number, the
// listing given up, and nothing sent again.
TEST(BatchPrinter, PrintsTheListingOfOptionTwo) {
    ProgramState interactive;
    TestPrinter reference;
    interactive.printer.device = testPrinterDevice(reference);
    installErrorHandler(interactive);
    setChartRequest(interactive, {3, 5, 1989}, {1, 12, 1988}, 40, CycleSelection::All);
    writePrinterChart(interactive);

    ProgramState state;
    TestPrinter printer;
    state.printer.device = testPrinterDevice(printer);
    // The batch side gets a state with nothing but the device set, so the request and whatever
    // error handling it needs must come from printBatchChart itself.
    printBatchChart(state, request({3, 5, 1989}, {1, 12, 1988}, 40, BatchFormat::Text));
    EXPECT_EQ(printer.received, reference.received);
    EXPECT_EQ(printer.openCount, 1);
    EXPECT_EQ(printer.closeCount, 1);
    EXPECT_EQ(printer.cancelCount, 0);
}

TEST(BatchPrinter, AFailureEndsTheChartWithItsNumber) {
    enum class Where { Opening, Middle, Close };
    // The numbers are those of program_error.h: 68 device unavailable, 24 timeout, 27 out of
    // paper, 25 device fault and 57 I/O error. The place of the failure decides which part of the
    // test printer is told to fail.
    const struct {
        Where where;
        ErrorNumber number;
    } cases[] = {
        {Where::Opening, 68}, {Where::Opening, 24}, {Where::Middle, 27},
        {Where::Middle, 25},  {Where::Middle, 57},  {Where::Close, 25},
    };
    for (const auto& c : cases) {
        ProgramState state;
        TestPrinter printer;
        state.printer.device = testPrinterDevice(printer);
        if (c.where == Where::Opening) printer.openFailures = {c.number};
        if (c.where == Where::Middle) failPrinterAt(printer, 1000, c.number);
        if (c.where == Where::Close) printer.closeFails = c.number;
        // No case expects -1, so a chart that returns without throwing ProgramExit fails the
        // status check below.
        int status = -1;
        try {
            printBatchChart(state, request({3, 5, 1989}, {1, 12, 1988}, 40, BatchFormat::Text));
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, c.number);
        EXPECT_EQ(printer.openCount, 1) << c.number;  // never opened again
        // Only here is the number of bytes known beforehand: the printer takes 1000 and then
        // fails, so a longer record would mean that something was sent again. The listing is then
        // open and half done, and must be cancelled exactly once.
        if (c.where == Where::Middle) {
            EXPECT_EQ(printer.received.size(), 1000u) << c.number;  // nothing sent after the failure
            EXPECT_EQ(printer.cancelCount, 1) << c.number;
        }
    }
}

}  // namespace
