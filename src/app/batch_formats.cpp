// CSV and JSON for the batch chart. Each day's line is built in one reused
// string and handed on, so a chart of any length runs in constant memory.
#include "app/batch_formats.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "app/chart_summary.h"
#include "calendar/date_texts.h"
#include "chart/chart_rows.h"
#include "chart/cycle_position.h"
#include "console/number_format.h"

namespace {

// A value this close to zero is zero: sin(pi) in double is 1.2e-16, not 0,
// and half a cycle of the 28-day period must count as a zero.
constexpr double ZERO_TOLERANCE = 1e-9;

struct CycleField {
    const char* name;
    float period;
    CycleSelection only;
    float ChartRow::*column;
};
constexpr CycleField CYCLE_FIELDS[] = {
    {"physical", PHYSICAL_PERIOD, CycleSelection::Physical, &ChartRow::physicalColumn},
    {"sensitivity", SENSITIVITY_PERIOD, CycleSelection::Sensitivity, &ChartRow::sensitivityColumn},
    {"intellectual", INTELLECTUAL_PERIOD, CycleSelection::Intellectual, &ChartRow::intellectualColumn},
};

bool plots(CycleSelection selection, const CycleField& field) {
    return selection == CycleSelection::All || selection == field.only;
}

const char* selectionLetter(CycleSelection selection) {
    switch (selection) {
        case CycleSelection::Physical: return "P";
        case CycleSelection::Sensitivity: return "S";
        case CycleSelection::Intellectual: return "I";
        case CycleSelection::All: break;
    }
    return "A";
}

// The shortest text that reads back as the same single-precision value;
// "null" for a value JSON cannot hold.
void appendNumber(std::string& out, float value, const char* notFinite = "null") {
    if (!std::isfinite(value)) {
        out += notFinite;
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool isWhole(float value) { return std::isfinite(value) && value == std::floor(value); }

// A count (of days) as an integer whenever it is whole, whatever its size
// (the shortest form would say 1e+06); otherwise as appendNumber writes it.
void appendCount(std::string& out, float value, const char* notFinite = "null") {
    if (!isWhole(value)) {
        appendNumber(out, value, notFinite);
        return;
    }
    char buffer[48];  // a float's largest whole value has 39 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    out.append(buffer, result.ptr);
}

// One decimal, rounded half away from zero, never "-0.0"; the value lies
// within -100 and 100, so tenths fit an int.
void appendPercent(std::string& out, double value, const char* notFinite) {
    if (!std::isfinite(value)) {
        out += notFinite;
        return;
    }
    long tenths = std::lround(value * 10);
    if (tenths < 0) {
        out += '-';
        tenths = -tenths;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, tenths / 10);
    out.append(buffer, result.ptr);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
}

void appendDigits(std::string& out, int value, int width) {
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
    out.append(digits, static_cast<std::size_t>(width));
}

void send(ByteSink sink, const std::string& bytes) { sink.write(sink.context, bytes.data(), bytes.size()); }

void appendJsonString(std::string& out, const std::string& text) {
    // The texts written here (names, dates, letters) hold no quote, no
    // backslash and no control character.
    out += '"';
    out += text;
    out += '"';
}

void appendJsonDate(std::string& out, float month, float day, float year) {
    out += "{\"month\":";
    appendNumber(out, month);
    out += ",\"day\":";
    appendNumber(out, day);
    out += ",\"year\":";
    appendNumber(out, year);
    out += '}';
}

// The day lines share this walk; each format writes the row it is given.
template <typename WriteRow>
void walkRows(ProgramState& state, WriteRow&& writeRow) {
    startChartRows(state);
    const std::uint64_t lines = chartLineCount(state.daysToDisplay);
    for (std::uint64_t line = 0; line < lines; ++line) {
        nextChartRow(state);
        computeCycleColumns(state);
        writeRow(line);
    }
}

}  // namespace

double cycleValue(double days, double period) {
    const double q = days / period;
    const double f = q - std::floor(q);
    return std::sin(2 * std::numbers::pi * f) * 100;
}

bool isCriticalDay(double days, double period) {
    const double today = cycleValue(days, period) / 100;
    const double tomorrow = cycleValue(days + 1, period) / 100;
    if (std::fabs(today) < ZERO_TOLERANCE) return true;
    if (std::fabs(tomorrow) < ZERO_TOLERANCE) return false;  // tomorrow is the zero day
    return (today > 0) != (tomorrow > 0);
}

std::string rowDateText(const ProgramState& state) {
    const float month = state.chartRow.rowMonth, day = state.chartRow.rowDay, year = state.chartRow.rowYear;
    if (isWhole(month) && isWhole(day) && isWhole(year) && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
        year >= 1 && year <= 9999) {
        std::string text;
        appendDigits(text, static_cast<int>(year), 4);
        text += '-';
        appendDigits(text, static_cast<int>(month), 2);
        text += '-';
        appendDigits(text, static_cast<int>(day), 2);
        return text;
    }
    return bareNumberText(month) + "/" + bareNumberText(day) + "/" + bareNumberText(year);
}

void writeCsvChart(ProgramState& state, ByteSink sink) {
    std::string line = "date,weekday,days_since_birth";
    for (const CycleField& field : CYCLE_FIELDS) {
        if (!plots(state.selection, field)) continue;
        for (const char* suffix : {"_column", "_value", "_critical"}) {
            line += ',';
            line += field.name;
            line += suffix;
        }
    }
    line += "\r\n";
    send(sink, line);
    walkRows(state, [&](std::uint64_t) {
        // No field holds a comma, a quote or a line end, so none is quoted.
        line = rowDateText(state);
        line += ',';
        line += weekdayNameText(state.chartRow.rowWeekday + 1);
        line += ',';
        appendCount(line, state.chartRow.rowDayCount, "");
        for (const CycleField& field : CYCLE_FIELDS) {
            if (!plots(state.selection, field)) continue;
            line += ',';
            appendNumber(line, state.chartRow.*field.column, "");
            line += ',';
            appendPercent(line, cycleValue(state.chartRow.rowDayCount, field.period), "");
            line += isCriticalDay(state.chartRow.rowDayCount, field.period) ? ",true" : ",false";
        }
        line += "\r\n";
        send(sink, line);
    });
}

void writeJsonChart(ProgramState& state, ByteSink sink) {
    std::string line = "{\"request\":{\"start\":";
    appendJsonDate(line, state.startMonth, state.startDay, state.startYear);
    line += ",\"birth\":";
    appendJsonDate(line, state.birthMonth, state.birthDay, state.birthYear);
    line += ",\"days\":";
    appendCount(line, state.daysToDisplay);
    line += ",\"cycles\":";
    appendJsonString(line, selectionLetter(state.selection));
    line += "},\n\"summary\":{\"birthday\":";
    appendJsonDate(line, state.birthMonth, state.birthDay, state.birthYear);
    line += ",\"weekday_of_birth\":";
    appendJsonString(line, weekdayNameText(state.birthWeekday + 1));
    line += ",\"days_since_birth\":";
    appendCount(line, state.chartRow.daysSinceBirth);
    line += ",\"years_since_birth\":";
    appendNumber(line, yearsFromDays(state.chartRow.daysSinceBirth));
    line += ",\"from\":";
    appendJsonDate(line, state.startMonth, state.startDay, state.startYear);
    line += ",\"to\":";
    const ChartDate end =
        spanEndDate(state.calendar, state.startMonth, state.startDay, state.startYear, state.daysToDisplay);
    appendJsonDate(line, end.month, end.day, end.year);
    line += "},\n\"days\":[";
    send(sink, line);
    walkRows(state, [&](std::uint64_t index) {
        line = index == 0 ? "\n{\"date\":" : ",\n{\"date\":";
        appendJsonString(line, rowDateText(state));
        line += ",\"weekday\":";
        appendJsonString(line, weekdayNameText(state.chartRow.rowWeekday + 1));
        line += ",\"days_since_birth\":";
        appendCount(line, state.chartRow.rowDayCount);
        for (const CycleField& field : CYCLE_FIELDS) {
            if (!plots(state.selection, field)) continue;
            line += ",\"";
            line += field.name;
            line += "\":{\"column\":";
            appendNumber(line, state.chartRow.*field.column);
            line += ",\"value\":";
            appendPercent(line, cycleValue(state.chartRow.rowDayCount, field.period), "null");
            line += isCriticalDay(state.chartRow.rowDayCount, field.period) ? ",\"critical\":true}"
                                                                            : ",\"critical\":false}";
        }
        line += '}';
        send(sink, line);
    });
    send(sink, "\n]}\n");
}
