// Today at a glance against the CSV of the same days and against the sine
// worked out here: the values, the trend, the next critical day and peak.
#include "app/today_glance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "chart/cycles.h"
#include "console/output_buffer.h"
#include "support/batch_output.h"
#include "support/string_output.h"

namespace {

// Asks for a single day. The defaults, JSON and all cycles, suit the comparison with the CSV; the
// tests of the text pass their own.
std::string glance(ChartDate day, ChartDate birth, BatchFormat format = BatchFormat::Json,
                   CycleSelection selection = CycleSelection::All) {
    return writtenBy(writeTodayGlance, batchRequest(day, birth, 1, format, selection));
}

// Gives one row for each day, in date order, so an index into the rows is also a distance in days.
// Fields are split at bare commas, with no handling of quotes.
std::vector<std::vector<std::string>> csvRows(ChartDate start, ChartDate birth, float days) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(writtenBatchChart(batchRequest(start, birth, days, BatchFormat::Csv)));
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        // std::getline leaves the \r of a \r\n ending on the line, where it would become part of
        // the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// The text after "KEY": in the JSON of one cycle, up to the next , or }.
std::string member(const std::string& json, const std::string& cycle, const std::string& key) {
    const std::size_t object = json.find("\"" + cycle + "\":{");
    if (object == std::string::npos) return "(no " + cycle + ")";
    // The search starts at the cycle's own object, so the same key in an earlier cycle is not
    // picked up.
    const std::size_t at = json.find("\"" + key + "\":", object);
    if (at == std::string::npos) return "(no " + key + ")";
    // The 3 covers the two quotes and the colon around the key.
    const std::size_t start = at + key.size() + 3;
    std::size_t end = start;
    // Depth lets a value that is itself an object come back whole: the comma inside
    // {"date":...,"in_days":...} does not end it, and its closing brace is included. A closing
    // brace at depth 0 belongs to the cycle and is left out. A string value keeps its quotes.
    int depth = 0;
    for (; end < json.size(); ++end) {
        if (json[end] == '{') ++depth;
        if (json[end] == '}') {
            if (depth == 0) break;
            if (--depth == 0) {
                ++end;
                break;
            }
        }
        if (json[end] == ',' && depth == 0) break;
    }
    return json.substr(start, end - start);
}

// In the order of the CSV's column groups and of PERIODS, so one index c serves all three.
const char* const CYCLE_NAMES[] = {"physical", "sensitivity", "intellectual"};
constexpr int PERIODS[] = {23, 28, 33};

double sine(double days, int period) {
    // floor rather than truncation keeps the fraction from 0 up to 1 before the birth as well: day
    // -1 of 23 gives 22/23, the same place in the cycle as day 22.
    const double f = days / period - std::floor(days / period);
    return std::sin(2 * std::numbers::pi * f);
}

// The peak of a whole day count by the sine itself: the day of the cycle
// whose value no other day of its cycle passes, the first of two equal.
bool referencePeak(long count, int period) {
    const double here = sine(static_cast<double>(count), period);
    for (int other = 1; other < period; ++other) {
        const double there = sine(static_cast<double>(count + other), period);
        // Equal values reached from different day counts can differ in their last bits, so only a
        // clear excess counts as higher.
        if (there > here + 1e-12) return false;
    }
    // Of two equal highest days, the one whose day before is lower is the first. In a period of
    // 23, day 6 (about 0.998) is the peak, ahead of day 5 (about 0.979); for 28 it is day 7 and
    // for 33 day 8.
    return sine(static_cast<double>(count - 1), period) < here - 1e-12 || here > 0.99999;
}

// Every day of two years, across the birth date: each cycle's value and its
// being critical are the CSV's of the day; the next critical day is the
// CSV's next day marked critical; the next peak is the sine's.
TEST(TodayGlance, AgreesWithTheCsvOfEachDay) {
    // The rows begin 50 days before this date, so negative day counts are covered too.
    const ChartDate birth{2, 20, 1990};
    const std::vector<std::vector<std::string>> rows = csvRows({1, 1, 1990}, birth, 800);
    ASSERT_EQ(rows.size(), 800u);
    // The last 40 rows are only looked ahead into. The next peak can be a whole period away, 33
    // days at most, so the lookups below stay inside the rows.
    for (std::size_t day = 0; day + 40 < rows.size(); ++day) {
        const std::vector<std::string>& row = rows[day];
        // Dates in the CSV are YYYY-MM-DD, hence the fixed offsets.
        const int month = std::stoi(row[0].substr(5, 2)), dayOfMonth = std::stoi(row[0].substr(8, 2));
        const int year = std::stoi(row[0].substr(0, 4));
        const std::string json =
            glance({static_cast<float>(month), static_cast<float>(dayOfMonth), static_cast<float>(year)}, birth);
        ASSERT_NE(json.find("\"date\":\"" + row[0] + "\""), std::string::npos) << json;
        // The comma after the number keeps a count of 5 from matching 50.
        ASSERT_NE(json.find("\"days_since_birth\":" + row[2] + ","), std::string::npos) << json;
        for (int c = 0; c < 3; ++c) {
            // Each cycle has three columns from column 4 on: the values are in 4, 7 and 10, the
            // critical flags in 5, 8 and 11.
            const std::string& value = row[4 + 3 * c];
            const bool critical = row[5 + 3 * c] == "true";
            EXPECT_EQ(member(json, CYCLE_NAMES[c], "value"), value) << row[0] << " " << CYCLE_NAMES[c];
            EXPECT_EQ(member(json, CYCLE_NAMES[c], "today") == "\"critical\"", critical) << row[0] << json;
            // The search begins tomorrow, so a critical day is never its own next one.
            std::size_t next = day + 1;
            while (rows[next][5 + 3 * c] != "true") ++next;
            EXPECT_EQ(member(json, CYCLE_NAMES[c], "next_critical"),
                      "{\"date\":\"" + rows[next][0] + "\",\"in_days\":" + std::to_string(next - day) + "}")
                << row[0] << " " << CYCLE_NAMES[c];
            const long count = std::stol(row[2]);
            // Also from tomorrow: on a peak day the next peak is a full period away.
            long peak = count + 1;
            while (!referencePeak(peak, PERIODS[c])) ++peak;
            EXPECT_EQ(member(json, CYCLE_NAMES[c], "next_peak"),
                      "{\"date\":\"" + rows[day + static_cast<std::size_t>(peak - count)][0] +
                          "\",\"in_days\":" + std::to_string(peak - count) + "}")
                << row[0] << " " << CYCLE_NAMES[c];
            // Today's trend, by the sine.
            const std::string trend = member(json, CYCLE_NAMES[c], "today");
            // Critical takes precedence over the other words and was checked above, so the trend
            // is compared on the remaining days only.
            if (!critical) {
                const double here = sine(static_cast<double>(count), PERIODS[c]);
                const double after = sine(static_cast<double>(count + 1), PERIODS[c]);
                // Peak is settled first, because the day after a peak is lower and the comparison
                // below would call it falling.
                const char* expected = referencePeak(count, PERIODS[c]) ? "\"peak\"" : nullptr;
                if (!expected) {
                    const double before = sine(static_cast<double>(count - 1), PERIODS[c]);
                    // In a period of 28, day 21 is -1 with about -0.975 on either side, so it is
                    // low; without this test it would count as rising.
                    const bool low = here < before && here <= after;
                    expected = low ? "\"low\"" : after > here ? "\"rising\"" : "\"falling\"";
                }
                EXPECT_EQ(trend, expected) << row[0] << " " << CYCLE_NAMES[c];
            }
        }
    }
}

// Each cycle has one peak, one low and a critical day or two in each of its
// periods, before the birth date too.
TEST(TodayGlance, OnePeakAndOneLowEachPeriod) {
    for (int c = 0; c < 3; ++c) {
        // Any run of PERIODS[c] consecutive days meets each day of the cycle once, so the windows
        // need not start where a cycle does.
        for (long start = -200; start < 200; start += PERIODS[c]) {
            int peaks = 0, lows = 0, criticals = 0;
            for (long count = start; count < start + PERIODS[c]; ++count) {
                peaks += isPeakDay(static_cast<double>(count), PERIODS[c]);
                lows += isLowDay(static_cast<double>(count), PERIODS[c]);
                criticals += isCriticalDay(static_cast<double>(count), PERIODS[c]);
                // The counts below would still hold if every peak were shifted by a day; this pins
                // the day itself.
                EXPECT_EQ(isPeakDay(static_cast<double>(count), PERIODS[c]), referencePeak(count, PERIODS[c]))
                    << count << " " << PERIODS[c];
            }
            EXPECT_EQ(peaks, 1) << start << " " << PERIODS[c];
            EXPECT_EQ(lows, 1) << start << " " << PERIODS[c];
            // The sine crosses zero at the start and at the middle of a period. The middle of 23
            // is 11.5, between two days, so the number is only bounded from below.
            EXPECT_GE(criticals, 2) << start << " " << PERIODS[c];
        }
    }
}

// The day of a zero crossing, a peak, before the birth date, the birth date
// and a birthday, as the text shows them, within 80 columns.
TEST(TodayGlance, TheTextOnTheDaysThatMatter) {
    // The figures follow from the day count modulo the period. 14238 is 619 * 23 + 1, so Physical
    // is on day 1 of its cycle: sin(2 * pi / 23) is 27.0%, the peak on day 6 is 5 days off and the
    // critical day 11 is 10 off. Before the birth, -42 falls on day 4, two days short of the peak.
    const struct {
        ChartDate day;
        CycleSelection selection;
        const char* text;
    } cases[] = {
        {{1, 5, 2027},
         CycleSelection::All,
         "Tuesday 2027-01-05: 14238 days since the birth on 1988-01-12\n"
         "                value  today     next critical          next peak\n"
         "Physical        27.0%  rising    2027-01-15 in 10 days  2027-01-10 in 5 days\n"
         "Sensitivity      0.0%  critical  2027-01-19 in 14 days  2027-01-26 in 21 days\n"
         "Intellectual    28.2%  falling   2027-01-06 in 1 day    2027-01-31 in 26 days\n"},
        {{1, 10, 2027},
         CycleSelection::Physical,
         "Sunday 2027-01-10: 14243 days since the birth on 1988-01-12\n"
         "                value  today     next critical          next peak\n"
         "Physical        99.8%  peak      2027-01-15 in 5 days   2027-02-02 in 23 days\n"},
        {{1, 12, 2027},
         CycleSelection::Sensitivity,
         "Tuesday 2027-01-12: birthday 39, 14245 days since the birth on 1988-01-12\n"
         "                value  today     next critical          next peak\n"
         "Sensitivity   -100.0%  low       2027-01-19 in 7 days   2027-01-26 in 14 days\n"},
        {{1, 12, 1988},
         CycleSelection::Intellectual,
         "Tuesday 1988-01-12: the day of the birth\n"
         "                value  today     next critical          next peak\n"
         "Intellectual     0.0%  critical  1988-01-28 in 16 days  1988-01-20 in 8 days\n"},
        {{12, 1, 1987},
         CycleSelection::Physical,
         "Tuesday 1987-12-01: 42 days before the birth on 1988-01-12\n"
         "                value  today     next critical          next peak\n"
         "Physical        88.8%  rising    1987-12-08 in 7 days   1987-12-03 in 2 days\n"},
    };
    for (const auto& c : cases) {
        // All cases share the birth date 1988-01-12, which their day counts and the birthday 39
        // rest on.
        const std::string text = glance(c.day, {1, 12, 1988}, BatchFormat::Text, c.selection);
        EXPECT_EQ(text, c.text);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    }
}

// A person named with --who is named with the birth date.
TEST(TodayGlance, ThePersonNamed) {
    BatchRequest request = batchRequest({1, 5, 2027}, {6, 1, 2015}, 1, BatchFormat::Text, CycleSelection::Physical);
    // The person is set on the request by hand, which is why this test does not go through
    // glance().
    request.person = "anna";
    ProgramState state;
    std::string out;
    OutputBuffer buffer = stringOutput(out);
    writeTodayGlance(state, request, buffer);
    request.format = BatchFormat::Json;
    // The JSON follows the text in the same buffer, so out holds both: the first line is the
    // text's, and the JSON is searched for further on.
    writeTodayGlance(state, request, buffer);
    // The buffer has to be flushed before out is read, or text still held in it could be missing.
    flushOutput(buffer);
    EXPECT_EQ(out.substr(0, out.find('\n')), "Tuesday 2027-01-05: 4236 days since the birth on 2015-06-01 (anna)");
    EXPECT_NE(out.find("\"birth\":\"2015-06-01\",\"who\":\"anna\","), std::string::npos) << out;
}

TEST(TodayGlance, TheJsonOfABirthday) {
    // With no person named, who is null. Day 14245 is day 8 of the 23: sin(2 * pi * 8 / 23) is
    // 81.7%, past the peak and so falling, with day 11 critical in 3 days and the next day 6 in
    // 21. Only the selected cycle appears under cycles.
    EXPECT_EQ(glance({1, 12, 2027}, {1, 12, 1988}, BatchFormat::Json, CycleSelection::Physical),
              "{\"date\":\"2027-01-12\",\"weekday\":\"Tuesday\",\"birth\":\"1988-01-12\",\"who\":null,"
              "\"days_since_birth\":14245,"
              "\"birthday\":39,\"cycles\":{\n\"physical\":{\"value\":81.7,\"today\":\"falling\",\"next_critical\":"
              "{\"date\":\"2027-01-15\",\"in_days\":3},\"next_peak\":{\"date\":\"2027-02-02\",\"in_days\":21}}}}\n");
}

}  // namespace
