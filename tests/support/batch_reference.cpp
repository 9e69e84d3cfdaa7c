/*
 * Builds the CSV and JSON charts as plain strings, taking dates, weekdays and cycle values from
 * the same calendar and chart functions the program has. Each entry point writes its own head and
 * then appends dayLines, which steps state.chartRow through the days. The caller must first set
 * the dates, the day count and the selection in the state; the JSON summary also reads the birth
 * weekday and the day distance from it.
 */
#include "support/batch_reference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "calendar/chart_span.h"
#include "calendar/date_texts.h"
#include "chart/cycle_position.h"
#include "chart/cycles.h"
#include "chart/day_walk.h"
#include "console/number_format.h"

namespace {

// The json flag picks punctuation and quoting; missing goes into the line as it is, without
// quotes, so it must already suit the output's syntax.
struct Format {
    bool json;
    std::string missing;  // what stands for a number that is not finite
};

// Without a format argument to_chars takes the shorter of fixed and scientific notation, so 100000
// becomes 1e+05. It writes no terminating zero, hence the end pointer.
std::string shortest(float value, const Format& format) {
    if (!std::isfinite(value)) return format.missing;
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Forces fixed notation for whole values, so 100000 stays 100000; a value with a fraction goes
// through shortest instead.
std::string count(float value, const Format& format) {
    if (!std::isfinite(value) || value != std::floor(value)) return shortest(value, format);
    // Whole digits of the shortest text that reads back as the value.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

// Rounds to a whole number of tenths, halves away from zero. The sign is written apart because -5
// / 10 is 0 and would lose it: -0.5 gives t = -5 and "-0.5", while -0.04 gives t = 0 and "0.0".
std::string tenths(double value, const Format& format) {
    if (!std::isfinite(value)) return format.missing;
    const long t = std::lround(value * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld.%ld", t < 0 ? "-" : "", std::labs(t) / 10, std::labs(t) % 10);
    return text;
}

// NaN fails the comparisons, so it counts as not whole.
bool isWholeIn(float value, float low, float high) {
    return value >= low && value <= high && value == std::floor(value);
}

// Gives 1989-03-05 for 5 March 1989. A row with a fraction or a part out of range, such as year
// 10000, falls back to month/day/year with slashes.
std::string date(const ChartRow& row) {
    if (isWholeIn(row.rowMonth, 1, 12) && isWholeIn(row.rowDay, 1, 31) && isWholeIn(row.rowYear, 1, 9999)) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(row.rowYear),
                      static_cast<int>(row.rowMonth), static_cast<int>(row.rowDay));
        return text;
    }
    return bareNumberText(row.rowMonth) + "/" + bareNumberText(row.rowDay) + "/" + bareNumberText(row.rowYear);
}

// Escapes nothing, so the text must hold no quotes or backslashes.
std::string quoted(const std::string& text, const Format& format) { return format.json ? "\"" + text + "\"" : text; }

// Restarts the row walk, then advances it once before each line is read, so the state's chartRow
// is left on the last line written.
std::string dayLines(ProgramState& state, const Format& format, std::uint64_t mostLines) {
    std::string out;
    startChartRows(state);
    const std::uint64_t lines = std::min(chartLineCount(state.daysToDisplay), mostLines);
    for (std::uint64_t index = 0; index < lines; ++index) {
        nextChartRow(state);
        const ChartRow& row = state.chartRow;
        const std::string separator = format.json ? ":" : ",";
        std::string line;
        // The comma goes before every row but the first, so no comma trails after the last one.
        if (format.json) line += index == 0 ? "\n{\"date\":" : ",\n{\"date\":";
        line += quoted(date(row), format);
        line += format.json ? ",\"weekday\":" : ",";
        line += quoted(weekdayNameText(row.rowWeekday + 1), format);
        line += format.json ? ",\"days_since_birth\":" : ",";
        line += count(row.rowDayCount, format);
        for (const Cycle& cycle : CYCLES) {
            // The cycle's index comes from its address within CYCLES, which works only because the
            // loop binds by reference and not to a copy.
            if (!isSelected(state.selection, static_cast<int>(&cycle - CYCLES))) continue;
            const std::string column = shortest(cyclePosition(row.rowDayCount, cycle.period), format);
            const std::string value = tenths(cycleValue(row.rowDayCount, cycle.period), format);
            const char* critical = isCriticalDay(row.rowDayCount, cycle.period) ? "true" : "false";
            if (format.json) {
                line += std::string(",\"") + cycle.fieldName + "\":{\"column\":" + column + ",\"value\":" + value +
                        ",\"critical\":" + critical + "}";
            } else {
                line += "," + column + "," + value + "," + critical;
            }
        }
        line += format.json ? "}" : "\r\n";
        out += line;
    }
    return out;
}

std::string jsonDate(float month, float day, float year) {
    const Format json{true, "null"};
    return "{\"month\":" + shortest(month, json) + ",\"day\":" + shortest(day, json) +
           ",\"year\":" + shortest(year, json) + "}";
}

}  // namespace

// The head skips unselected cycles by the same test as dayLines and names column, value and
// critical in the same order, which keeps names and fields aligned.
std::string referenceCsvChart(ProgramState& state, std::uint64_t mostLines) {
    std::string out = "date,weekday,days_since_birth";
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        if (!isSelected(state.selection, c)) continue;
        const std::string name = CYCLES[c].fieldName;
        out += "," + name + "_column," + name + "_value," + name + "_critical";
    }
    out += "\r\n";
    return out + dayLines(state, Format{false, ""}, mostLines);
}

// The mostLines limit shortens only the days array; the day count and the end date in the head
// still describe the whole request.
std::string referenceJsonChart(ProgramState& state, std::uint64_t mostLines) {
    const Format json{true, "null"};
    const ChartDate end =
        spanEndDate(state.calendar, state.startMonth, state.startDay, state.startYear, state.daysToDisplay);
    // Read from the state as the caller left it, before dayLines starts the row walk.
    const float distance = state.chartRow.daysSinceBirth;
    const std::string letters[] = {"P", "I", "S", "A"};  // in the order of CycleSelection
    std::string out = "{\"request\":{\"start\":" + jsonDate(state.startMonth, state.startDay, state.startYear) +
                      ",\"birth\":" + jsonDate(state.birthMonth, state.birthDay, state.birthYear) +
                      ",\"days\":" + count(state.daysToDisplay, json) + ",\"cycles\":\"" +
                      letters[static_cast<int>(state.selection)] +
                      "\"},\n\"summary\":{\"birthday\":" + jsonDate(state.birthMonth, state.birthDay, state.birthYear) +
                      ",\"weekday_of_birth\":\"" + weekdayNameText(state.birthWeekday + 1) +
                      "\",\"days_since_birth\":" + count(distance, json) +
                      ",\"years_since_birth\":" + shortest(yearsFromDays(distance), json) +
                      ",\"from\":" + jsonDate(state.startMonth, state.startDay, state.startYear) +
                      ",\"to\":" + jsonDate(end.month, end.day, end.year) + "},\n\"days\":[";
    return out + dayLines(state, json, mostLines) + "\n]}\n";
}
