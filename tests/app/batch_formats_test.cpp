#include "app/batch_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/cycle_position.h"
#include "chart/cycles.h"
#include "console/output_buffer.h"
#include "support/batch_reference.h"
#include "support/chart_request.h"
#include "support/string_output.h"

namespace {

using ChartWriter = void (*)(ProgramState&, OutputBuffer&);

std::string written(ChartWriter write, ChartDate start, ChartDate birth, float days, CycleSelection selection) {
    ProgramState state;
    setChartRequest(state, start, birth, days, selection);
    std::string out;
    OutputBuffer buffer = stringOutput(out);
    write(state, buffer);
    flushOutput(buffer);
    return out;
}

// The first line where two outputs differ, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return a.substr(start, 200) + "\n  against\n" + b.substr(start, 200);
}

// The lines from the remainder tables are the lines worked out for each day,
// byte for byte: every selection, counts before the birth date, fractional
// dates and counts (no table there), the years past 9999, the counts near
// the end of a 10,000,000-day chart and across 2^24, where the tables stop,
// and the stretches stepped in integers.
TEST(BatchTables, GiveTheLinesOfEachDayWorkedOut) {
    const struct {
        ChartDate start, birth;
        float days;
        CycleSelection selection;
    } cases[] = {
        {{3, 5, 1989}, {1, 12, 1988}, 30000, CycleSelection::All},
        {{3, 5, 1989}, {1, 12, 1988}, 3000, CycleSelection::Physical},
        {{3, 5, 1989}, {1, 12, 1988}, 3000, CycleSelection::Sensitivity},
        {{3, 5, 1989}, {1, 12, 1988}, 3000, CycleSelection::Intellectual},
        {{1, 5, 1989}, {1, 12, 1988}, 800, CycleSelection::All},           // birthdays
        {{12, 20, 1987}, {1, 12, 1988}, 3000, CycleSelection::All},        // across the birth date
        {{5, 17, 1700}, {1, 12, 1988}, 3000, CycleSelection::Physical},    // far before it
        {{3, 5.5f, 1989}, {1, 12, 1988}, 2000, CycleSelection::All},       // a fractional start day
        {{2.5f, 5, 1989}, {1, 12, 1988}, 2000, CycleSelection::All},       // and month
        {{3, 5, 1989}, {1, 12.5f, 1988}, 2000, CycleSelection::All},       // fractional counts
        {{3, 5, 1989}, {1, 12, 1988}, 2000.5f, CycleSelection::All},       // a fractional number of days
        {{1, 1, 9998}, {1, 12, 1988}, 3000, CycleSelection::All},          // into the years past 9999
        {{12, 1, 29367}, {1, 12, 1988}, 3000, CycleSelection::All},        // about 10,000,000 days on
        {{1, 1, 47732}, {1, 1, 1800}, 3000, CycleSelection::All},          // across 2^24
        {{1, 1, 1800}, {1, 1, 47735}, 3000, CycleSelection::Sensitivity},  // and from below -2^24
        {{3, 5, 1e30f}, {1, 12, 1988}, 300, CycleSelection::All},          // no whole count steps
        {{3, 5, 1989}, {1, 12, 1988}, 0.5f, CycleSelection::All},
        {{2, 27, 1896}, {2, 29, 1896}, 40000, CycleSelection::All},        // 29 February over 1900 and 2000
        {{12, 1, -3}, {1, 12, 1988}, 3000, CycleSelection::Intellectual},  // years through 0
        {{1, 1, 16776600}, {1, 1, 16776590}, 800, CycleSelection::All},    // years near 2^24
        // A start far past any whole weekday, from the least positive values.
        {{3, 1.4693679e-38f, 2.5194476e31f}, {5.4579104e-39f, 5.9922661e-39f, 1986.2969f}, 10, CycleSelection::All},
    };
    for (const auto& c : cases) {
        struct Writers {
            ChartWriter tables;
            std::string (*reference)(ProgramState&, std::uint64_t);
        };
        for (const Writers writers :
             {Writers{writeCsvChart, referenceCsvChart}, Writers{writeJsonChart, referenceJsonChart}}) {
            const std::string tables = written(writers.tables, c.start, c.birth, c.days, c.selection);
            ProgramState state;
            setChartRequest(state, c.start, c.birth, c.days, c.selection);
            const std::string reference = writers.reference(state, UINT64_MAX);
            EXPECT_EQ(tables.size(), reference.size()) << c.start.year << " " << c.days;
            EXPECT_TRUE(tables == reference) << c.start.year << " " << c.days << ":\n"
                                             << firstDifference(tables, reference);
        }
    }
}

// The tables hold each value as its remainder gives it. For that to be the
// value of every whole count below 2^24, no value of a remainder may lie near
// a rounding boundary of its tenths (the quotient's rounding moves a value
// by under 1e-6 tenths there), and no critical day may depend on the size of
// the count: every remainder is checked, and every count at both ends and
// around the birth date.
TEST(BatchTables, EveryRemainderIsFarFromARoundingBoundary) {
    for (const float period : {PHYSICAL_PERIOD, SENSITIVITY_PERIOD, INTELLECTUAL_PERIOD}) {
        for (int remainder = 0; remainder < static_cast<int>(period); ++remainder) {
            const double tenths = cycleValue(remainder, period) * 10;
            const double fromBoundary = std::fabs(tenths - std::floor(tenths) - 0.5);
            EXPECT_GT(fromBoundary, 1e-3) << remainder << " of " << period << ": " << tenths;
        }
    }
}

TEST(BatchTables, EveryCountAtTheEndsHasItsRemaindersValue) {
    constexpr int LIMIT = 1 << 24;
    const struct {
        int from, to;
    } ranges[] = {{-LIMIT + 1, -LIMIT + 100000}, {-100000, 100000}, {LIMIT - 100000, LIMIT - 1}};
    for (const float period : {PHYSICAL_PERIOD, SENSITIVITY_PERIOD, INTELLECTUAL_PERIOD}) {
        const int p = static_cast<int>(period);
        int failures = 0;
        for (const auto& range : ranges) {
            for (int days = range.from; days <= range.to && failures < 10; ++days) {
                const int remainder = ((days % p) + p) % p;
                const long tenths = std::lround(cycleValue(days, period) * 10);
                const bool critical = isCriticalDay(days, period);
                if (tenths != std::lround(cycleValue(remainder, period) * 10) ||
                    critical != isCriticalDay(remainder, period)) {
                    ADD_FAILURE() << days << " of " << p << ": " << tenths << (critical ? " critical" : "");
                    ++failures;
                }
            }
        }
    }
}

// Keeps the first bytes only, then stops the chart: the head of a long one.
struct Head {
    std::string bytes;
};
struct HeadFull {};

void collectHead(void* context, const char* data, std::size_t size) {
    std::string& bytes = static_cast<Head*>(context)->bytes;
    bytes.append(data, size);
    if (bytes.size() >= 2000) throw HeadFull{};
}

// The reference's lines for the head.
constexpr std::uint64_t HEAD_LINES = 40;

std::string head(ChartWriter write, ChartDate start, float days) {
    ProgramState state;
    setChartRequest(state, start, {1, 12, 1988}, days, CycleSelection::Physical);
    Head out;
    OutputBuffer buffer = makeOutputBuffer(4096, false, collectHead, &out);
    try {
        write(state, buffer);
        flushOutput(buffer);
    } catch (const HeadFull&) {
    }
    return out.bytes;
}

// A count is written as an integer wherever it is whole; the shortest form
// would say 1e+05 for 100000 and 1e+06 for 1000000.
TEST(BatchCounts, WholeCountsAreDigits) {
    const struct {
        ChartDate start;
        float days;
        const char* row;      // the start of the first day line in CSV
        const char* request;  // in JSON
        const char* summary;
    } cases[] = {
        {{10, 27, 2261}, 1e6f, "\r\n2261-10-27,Sunday,100000,", "\"days\":1000000,", "\"days_since_birth\":100000,"},
        {{3, 29, 1714}, 2e5f, "\r\n1714-03-29,Thursday,-100000,", "\"days\":200000,", "\"days_since_birth\":100000,"},
        {{3, 5, 1989}, 2.5f, "\r\n1989-03-05,Sunday,418,", "\"days\":2.5,", "\"days_since_birth\":418,"},
    };
    for (const auto& c : cases) {
        ProgramState state;
        setChartRequest(state, c.start, {1, 12, 1988}, c.days, CycleSelection::Physical);
        const std::string referenceCsv = referenceCsvChart(state, HEAD_LINES);
        setChartRequest(state, c.start, {1, 12, 1988}, c.days, CycleSelection::Physical);
        const std::string referenceJson = referenceJsonChart(state, HEAD_LINES);
        for (const std::string& rows : {head(writeCsvChart, c.start, c.days), referenceCsv}) {
            EXPECT_NE(rows.find(c.row), std::string::npos) << rows.substr(0, 300);
        }
        for (const std::string& text : {head(writeJsonChart, c.start, c.days), referenceJson}) {
            EXPECT_NE(text.find(c.request), std::string::npos) << text.substr(0, 300);
            EXPECT_NE(text.find(c.summary), std::string::npos) << text.substr(0, 300);
        }
    }
    // A fractional count keeps its shortest form; beyond 2^24 every count is
    // whole, and no table serves it.
    const std::string fractional = written(writeCsvChart, {3, 5, 1989}, {1, 12.5f, 1988}, 1, CycleSelection::All);
    EXPECT_NE(fractional.find(",Sunday,417.5,"), std::string::npos) << fractional;
    const std::string far = written(writeJsonChart, {1, 1, 50000}, {1, 1, 1800}, 1, CycleSelection::All);
    EXPECT_NE(far.find("\"days_since_birth\":17604688,"), std::string::npos) << far;
}

}  // namespace
