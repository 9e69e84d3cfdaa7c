#include "app/batch_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/chart_request.h"

namespace {

void collect(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

using ChartWriter = void (*)(ProgramState&, ByteSink);

std::string written(ChartWriter write, ChartDate start, ChartDate birth, float days, CycleSelection selection) {
    ProgramState state;
    setChartRequest(state, start, birth, days, selection);
    std::string out;
    write(state, ByteSink{&out, collect});
    return out;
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

std::string head(ChartWriter write, ChartDate start, float days) {
    ProgramState state;
    setChartRequest(state, start, {1, 12, 1988}, days, CycleSelection::Physical);
    Head out;
    try {
        write(state, ByteSink{&out, collectHead});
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
        for (ChartWriter csv : {writeCsvChart}) {
            const std::string rows = head(csv, c.start, c.days);
            EXPECT_NE(rows.find(c.row), std::string::npos) << rows.substr(0, 300);
        }
        for (ChartWriter json : {writeJsonChart}) {
            const std::string text = head(json, c.start, c.days);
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
