// CSV and JSON for the batch chart, their day lines written in place in the
// output buffer.
#include "app/batch_formats.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "calendar/chart_span.h"
#include "calendar/date_texts.h"
#include "chart/cycle_position.h"
#include "chart/cycles.h"
#include "chart/day_walk.h"
#include "console/number_format.h"
#include "console/output_buffer.h"

namespace {

enum class DataFormat { Csv, Json };

bool isWhole(float value) { return std::isfinite(value) && value == std::floor(value); }

// The shortest text that reads back as the same single-precision value;
// notFinite for a value JSON cannot hold.
void appendNumber(std::string& out, float value, const char* notFinite = "null") {
    if (!std::isfinite(value)) {
        out += notFinite;
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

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

char* writeDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
    return at + width;
}

// The whole number of value, when it is one from low to high.
bool wholeWithin(float value, int low, int high, int& whole) {
    if (!(value >= static_cast<float>(low) && value <= static_cast<float>(high))) return false;  // NaN too
    whole = static_cast<int>(value);  // within the bounds: the conversion is safe
    return static_cast<float>(whole) == value;
}

// The row's date in ISO 8601 into at (10 characters), when month, day and a
// year of 1 to 9999 are whole; nullptr otherwise.
char* writeIsoDate(char* at, float month, float day, float year) {
    int m = 0, d = 0, y = 0;
    if (!wholeWithin(month, 1, 12, m) || !wholeWithin(day, 1, 31, d) || !wholeWithin(year, 1, 9999, y)) {
        return nullptr;
    }
    at = writeDigits(at, y, 4);
    *at++ = '-';
    at = writeDigits(at, m, 2);
    *at++ = '-';
    return writeDigits(at, d, 2);
}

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

// The fields of one cycle on a day line: its column, its value and whether
// the day is critical, for the day count days.
void appendCycleFields(std::string& out, DataFormat format, const Cycle& field, float column, double days) {
    if (format == DataFormat::Csv) {
        out += ',';
        appendNumber(out, column, "");
        out += ',';
        appendPercent(out, cycleValue(days, field.period), "");
        out += isCriticalDay(days, field.period) ? ",true" : ",false";
        return;
    }
    out += ",\"";
    out += field.fieldName;
    out += "\":{\"column\":";
    appendNumber(out, column);
    out += ",\"value\":";
    appendPercent(out, cycleValue(days, field.period), "null");
    out += isCriticalDay(days, field.period) ? ",\"critical\":true}" : ",\"critical\":false}";
}

// A day line, every value worked out for the line's own day count: the
// general way, for any row.
void appendDayLine(std::string& line, const ProgramState& state, DataFormat format, std::uint64_t index) {
    if (format == DataFormat::Csv) {
        // No field holds a comma, a quote or a line end, so none is quoted.
        line += rowDateText(state);
        line += ',';
        line += weekdayNameText(state.chartRow.rowWeekday + 1);
        line += ',';
        appendCount(line, state.chartRow.rowDayCount, "");
    } else {
        line += index == 0 ? "\n{\"date\":" : ",\n{\"date\":";
        appendJsonString(line, rowDateText(state));
        line += ",\"weekday\":";
        appendJsonString(line, weekdayNameText(state.chartRow.rowWeekday + 1));
        line += ",\"days_since_birth\":";
        appendCount(line, state.chartRow.rowDayCount);
    }
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        if (isSelected(state.selection, c)) {
            appendCycleFields(line, format, CYCLES[c], state.chartRow.*CYCLES[c].column, state.chartRow.rowDayCount);
        }
    }
    line += format == DataFormat::Csv ? "\r\n" : "}";
}

// A whole day count within 2^24 gives each cycle's column, value and critical
// flag by its remainder alone: the fields of each remainder are made once,
// with appendCycleFields itself on the remainder as day count. No value lies
// near enough to a rounding boundary of its tenths for the count's size to
// move it (the tests walk every remainder and the counts at both ends).
constexpr std::size_t FIELD_SLOT = 80;  // copied whole: the longest is 63

struct RemainderFields {
    std::uint8_t length[LARGEST_PERIOD];
    char text[LARGEST_PERIOD][FIELD_SLOT];
};

// The texts the table lines take from tables: the selected cycles' fields by
// remainder, the weekday names, the texts of the date.
struct LineTables {
    DataFormat format;
    RemainderFields fields[CYCLE_COUNT];
    bool selected[CYCLE_COUNT];
    std::string weekdays[7];
    // The year of the last line: its four digits where the date is ISO, else
    // "/" and its number text.
    float year = NO_LENGTH_KEY;
    bool isoYear = false;
    char yearDigits[4];
    std::string yearText;
    std::string wholeTexts[32];  // bareNumberText of 1..31, made at the first such date
};

void makeLineTables(const ProgramState& state, DataFormat format, LineTables& tables) {
    tables.format = format;
    for (int c = 0; c < CYCLE_COUNT; ++c) tables.selected[c] = isSelected(state.selection, c);
    for (int weekday = 0; weekday < 7; ++weekday) {
        tables.weekdays[weekday] = weekdayNameText(static_cast<float>(weekday + 1));
    }
}

// The fields of a remainder are made when a line first needs them (a short
// chart needs few): every text is at least its comma long, so length 0 is
// none made yet. Kept out of line: the copy of the fields stays a few moves.
[[gnu::noinline, gnu::cold]] void makeFields(LineTables& tables, std::size_t cycle, int remainder) {
    const Cycle& field = CYCLES[cycle];
    const auto days = static_cast<float>(remainder);
    std::string text;
    appendCycleFields(text, tables.format, field, cyclePosition(days, field.period), days);
    RemainderFields& fields = tables.fields[cycle];
    const auto r = static_cast<std::size_t>(remainder);
    fields.length[r] = static_cast<std::uint8_t>(text.size());
    std::memcpy(fields.text[r], text.data(), text.size());
}

char* copyText(char* at, const std::string& text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* copyField(char* at, LineTables& tables, std::size_t cycle, int remainder) {
    const auto r = static_cast<std::size_t>(remainder);
    const RemainderFields& fields = tables.fields[cycle];
    if (fields.length[r] == 0) makeFields(tables, cycle, remainder);
    std::memcpy(at, fields.text[r], FIELD_SLOT);  // the room after the line covers the slot
    return at + fields.length[r];
}

// The year's text, kept from line to line: its four digits where the date is
// ISO, else "/" and its number text.
void noteYear(LineTables& tables, float rowYear) {
    if (rowYear == tables.year) return;
    int year = 0;
    tables.year = rowYear;
    tables.isoYear = wholeWithin(rowYear, 1, 9999, year);
    if (tables.isoYear) {
        writeDigits(tables.yearDigits, year, 4);
    } else {
        tables.yearText = '/';
        tables.yearText += bareNumberText(rowYear);
    }
}

// The date of a month of 1..12 and a day of 1..31 in the noted year: ISO, else
// M/D/Y as rowDateText writes it, from the texts of the whole numbers.
char* writeWholeDate(char* at, LineTables& tables, int month, int day) {
    if (!tables.isoYear) {
        if (tables.wholeTexts[1].empty()) {
            for (int number = 1; number <= 31; ++number) {
                tables.wholeTexts[number] = bareNumberText(static_cast<float>(number));
            }
        }
        at = copyText(at, tables.wholeTexts[month]);
        *at++ = '/';
        at = copyText(at, tables.wholeTexts[day]);
        return copyText(at, tables.yearText);
    }
    std::memcpy(at, tables.yearDigits, 4);
    at[4] = '-';
    writeDigits(at + 5, month, 2);
    at[7] = '-';
    return writeDigits(at + 8, day, 2);
}

// The row's date, from the tables where its month and day are whole.
char* writeRowDate(char* at, const ProgramState& state, LineTables& tables) {
    const ChartRow& row = state.chartRow;
    noteYear(tables, row.rowYear);
    int month = 0, day = 0;
    if (!wholeWithin(row.rowMonth, 1, 12, month) || !wholeWithin(row.rowDay, 1, 31, day)) {
        return copyText(at, rowDateText(state));
    }
    return writeWholeDate(at, tables, month, day);
}

char* writeWeekday(char* at, const ProgramState& state, const LineTables& tables) {
    int weekday = 0;
    if (wholeWithin(state.chartRow.rowWeekday, 0, 6, weekday)) return copyText(at, tables.weekdays[weekday]);
    return copyText(at, weekdayNameText(state.chartRow.rowWeekday + 1));
}

// A table line around its date and weekday, which the caller writes between
// the three parts: the start up to the date, the fields from after the
// weekday, and the end.
char* writeLineStart(char* at, const LineTables& tables, std::uint64_t index) {
    if (tables.format == DataFormat::Csv) return at;
    constexpr std::string_view JSON_FIRST = "\n{\"date\":\"";
    constexpr std::string_view JSON_NEXT = ",\n{\"date\":\"";
    const std::string_view start = index == 0 ? JSON_FIRST : JSON_NEXT;
    std::memcpy(at, start.data(), start.size());
    return at + start.size();
}

char* writeWeekdayStart(char* at, const LineTables& tables) {
    constexpr std::string_view JSON_WEEKDAY = "\",\"weekday\":\"";
    if (tables.format == DataFormat::Csv) {
        *at++ = ',';
        return at;
    }
    std::memcpy(at, JSON_WEEKDAY.data(), JSON_WEEKDAY.size());
    return at + JSON_WEEKDAY.size();
}

// The whole day count (below 2^24) and the fields of its remainders, then
// the line's end.
char* writeLineRest(char* at, LineTables& tables, int count, int physical, int sensitivity, int intellectual) {
    const bool csv = tables.format == DataFormat::Csv;
    constexpr std::string_view JSON_COUNT = "\",\"days_since_birth\":";
    if (csv) {
        *at++ = ',';
    } else {
        std::memcpy(at, JSON_COUNT.data(), JSON_COUNT.size());
        at += JSON_COUNT.size();
    }
    at = std::to_chars(at, at + 16, count).ptr;
    if (tables.selected[0]) at = copyField(at, tables, 0, physical);
    if (tables.selected[1]) at = copyField(at, tables, 1, sensitivity);
    if (tables.selected[2]) at = copyField(at, tables, 2, intellectual);
    if (csv) {
        *at++ = '\r';
        *at++ = '\n';
    } else {
        *at++ = '}';
    }
    return at;
}

// The line of a row whose whole day count (below 2^24) has the remainders in
// kept: the same bytes as appendDayLine, from the tables.
char* writeTableLine(char* at, const ProgramState& state, LineTables& tables, const CycleRemainders& kept,
                     std::uint64_t index) {
    at = writeRowDate(writeLineStart(at, tables, index), state, tables);
    at = writeWeekday(writeWeekdayStart(at, tables), state, tables);
    return writeLineRest(at, tables, static_cast<int>(state.chartRow.rowDayCount), kept.remainder[0], kept.remainder[1],
                         kept.remainder[2]);
}

// The same for a line stepped in integers.
char* writeWholeTableLine(char* at, LineTables& tables, const WholeDayLine& line, std::uint64_t index) {
    at = writeLineStart(at, tables, index);
    noteYear(tables, static_cast<float>(line.year));
    at = writeWholeDate(at, tables, line.month, line.day);
    at = copyText(writeWeekdayStart(at, tables), tables.weekdays[line.weekday]);
    return writeLineRest(at, tables, line.dayCount, line.remainder[0], line.remainder[1], line.remainder[2]);
}

// The day lines of the chart: from the tables where the day count allows,
// otherwise (and always when perDay is set) worked out for each day.
void writeDayLines(ProgramState& state, DataFormat format, OutputBuffer& out, bool perDay) {
    LineTables tables{};
    makeLineTables(state, format, tables);
    std::string line;
    const auto writeStepped = [&](const RealDayLine& day, std::uint64_t index) {
        if (!perDay && day.wholeCount) {
            outputWritten(out, writeTableLine(outputRoom(out, BATCH_LINE_ROOM), state, tables,
                                              state.chartRow.cycleRemainders, index));
            return;
        }
        line.clear();
        appendDayLine(line, state, format, index);
        appendOutput(out, line);
    };
    if (perDay) {
        startChartRows(state);
        const std::uint64_t lines = chartLineCount(state.daysToDisplay);
        for (std::uint64_t index = 0; index < lines; ++index) {
            nextChartRow(state);
            writeStepped(currentDayLine(state), index);
        }
        return;
    }
    walkChart(state, [&]<typename Number>(const DayLine<Number>& day, std::uint64_t index) {
        if constexpr (std::is_same_v<Number, std::int32_t>) {
            outputWritten(out, writeWholeTableLine(outputRoom(out, BATCH_LINE_ROOM), tables, day, index));
        } else {
            writeStepped(day, index);
        }
    });
}

void writeCsv(ProgramState& state, OutputBuffer& out, bool perDay) {
    std::string line = "date,weekday,days_since_birth";
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        if (!isSelected(state.selection, c)) continue;
        for (const char* suffix : {"_column", "_value", "_critical"}) {
            line += ',';
            line += CYCLES[c].fieldName;
            line += suffix;
        }
    }
    line += "\r\n";
    appendOutput(out, line);
    writeDayLines(state, DataFormat::Csv, out, perDay);
}

void writeJson(ProgramState& state, OutputBuffer& out, bool perDay) {
    std::string line = "{\"request\":{\"start\":";
    appendJsonDate(line, state.startMonth, state.startDay, state.startYear);
    line += ",\"birth\":";
    appendJsonDate(line, state.birthMonth, state.birthDay, state.birthYear);
    line += ",\"days\":";
    appendCount(line, state.daysToDisplay);
    line += ",\"cycles\":";
    appendJsonString(line, selectionRow(state.selection).letter);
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
    appendOutput(out, line);
    writeDayLines(state, DataFormat::Json, out, perDay);
    appendOutput(out, "\n]}\n");
}

}  // namespace

std::string rowDateText(const ProgramState& state) {
    char iso[10];
    if (const char* end = writeIsoDate(iso, state.chartRow.rowMonth, state.chartRow.rowDay, state.chartRow.rowYear)) {
        return std::string(static_cast<const char*>(iso), end);
    }
    return bareNumberText(state.chartRow.rowMonth) + "/" + bareNumberText(state.chartRow.rowDay) + "/" +
           bareNumberText(state.chartRow.rowYear);
}

void writeCsvChart(ProgramState& state, OutputBuffer& out) { writeCsv(state, out, false); }
void writeJsonChart(ProgramState& state, OutputBuffer& out) { writeJson(state, out, false); }
void writeCsvChartPerDay(ProgramState& state, OutputBuffer& out) { writeCsv(state, out, true); }
void writeJsonChartPerDay(ProgramState& state, OutputBuffer& out) { writeJson(state, out, true); }
