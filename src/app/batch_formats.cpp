// CSV and JSON for the batch chart: a header, then one line for each day of
// the day walk, written in place in the output buffer by one line writer from
// the field template of its format.
#include "app/batch_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "calendar/chart_span.h"
#include "calendar/date_texts.h"
#include "calendar/number_width.h"
#include "chart/cycles.h"
#include "chart/day_walk.h"
#include "console/number_format.h"
#include "console/output_buffer.h"

namespace {

bool isWhole(float value) { return std::isfinite(value) && value == std::floor(value); }

char* putText(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The shortest text that reads back as the same single-precision value;
// notFinite for a value the format cannot hold.
char* putNumber(char* at, float value, std::string_view notFinite) {
    if (!std::isfinite(value)) return putText(at, notFinite);
    return std::to_chars(at, at + 32, value).ptr;
}

// A count (of days) as an integer whenever it is whole, whatever its size
// (the shortest form would say 1e+06); otherwise as putNumber writes it.
char* putCount(char* at, float value, std::string_view notFinite) {
    if (!isWhole(value)) return putNumber(at, value, notFinite);
    return std::to_chars(at, at + 48, value, std::chars_format::fixed).ptr;  // at most 39 digits
}

// One decimal, rounded half away from zero, never "-0.0"; the value lies
// within -100 and 100, so tenths fit an int.
char* putPercent(char* at, double value, std::string_view notFinite) {
    if (!std::isfinite(value)) return putText(at, notFinite);
    long tenths = std::lround(value * 10);
    if (tenths < 0) {
        *at++ = '-';
        tenths = -tenths;
    }
    at = std::to_chars(at, at + 8, tenths / 10).ptr;
    *at++ = '.';
    *at++ = static_cast<char>('0' + tenths % 10);
    return at;
}

// "00" to "99".
constexpr auto DIGIT_PAIRS = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (int i = 0; i < 100; ++i) pairs[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    return pairs;
}();

char* putTwoDigits(char* at, int value) {
    std::memcpy(at, DIGIT_PAIRS[static_cast<std::size_t>(value)].data(), 2);
    return at + 2;
}

// The date of a row: ISO 8601 when month, day and a year of 1 to 9999 are
// whole, else M/D/Y in the number format's digits.
char* putRowDate(char* at, float month, float day, float year) {
    std::int32_t m = 0, d = 0, y = 0;
    if (wholeWithin(month, 1, 12, m) && wholeWithin(day, 1, 31, d) && wholeWithin(year, 1, 9999, y)) {
        at = putTwoDigits(putTwoDigits(at, y / 100), y % 100);
        *at++ = '-';
        at = putTwoDigits(at, m);
        *at++ = '-';
        return putTwoDigits(at, d);
    }
    at = putText(at, bareNumberText(month));
    *at++ = '/';
    at = putText(at, bareNumberText(day));
    *at++ = '/';
    return putText(at, bareNumberText(year));
}

// The header's texts, appended.
void appendNumber(std::string& out, float value) {
    char text[32];
    out.append(text, putNumber(text, value, "null"));
}

void appendCount(std::string& out, float value) {
    char text[48];
    out.append(text, putCount(text, value, "null"));
}

void appendJsonString(std::string& out, std::string_view text) {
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

// The field template of a day line in one format: the texts around its
// fields (date, weekday, day count, then the fields of each selected cycle:
// its column, its value and whether the day is critical). No field holds a
// comma, a quote or a line end, so CSV quotes none; JSON's date and weekday
// are strings, their quotes in the texts around them.
struct LineTemplate {
    std::string_view firstStart, nextStart;  // before the date of the first line, of the others
    std::string_view weekdayStart, countStart, end;
    std::string_view notFinite;  // for a number the format cannot hold
    bool namesCycles;            // the cycle's field name stands between cycleStart and columnStart
    std::string_view cycleStart, columnStart, valueStart, criticalTrue, criticalFalse;
};

constexpr LineTemplate CSV_LINE{.firstStart = "",
                                .nextStart = "",
                                .weekdayStart = ",",
                                .countStart = ",",
                                .end = "\r\n",
                                .notFinite = "",
                                .namesCycles = false,
                                .cycleStart = ",",
                                .columnStart = "",
                                .valueStart = ",",
                                .criticalTrue = ",true",
                                .criticalFalse = ",false"};

constexpr LineTemplate JSON_LINE{.firstStart = "\n{\"date\":\"",
                                 .nextStart = ",\n{\"date\":\"",
                                 .weekdayStart = "\",\"weekday\":\"",
                                 .countStart = "\",\"days_since_birth\":",
                                 .end = "}",
                                 .notFinite = "null",
                                 .namesCycles = true,
                                 .cycleStart = ",\"",
                                 .columnStart = "\":{\"column\":",
                                 .valueStart = ",\"value\":",
                                 .criticalTrue = ",\"critical\":true}",
                                 .criticalFalse = ",\"critical\":false}"};

// The room of one cycle's fields, copied whole from the remainder tables: the
// longest name, a column of two digits and the longest value ("-100.0").
constexpr std::size_t fieldSlot(const LineTemplate& t) {
    std::size_t name = 0;
    for (const Cycle& cycle : CYCLES) name = std::max(name, std::string_view(cycle.fieldName).size());
    const std::size_t longest = t.cycleStart.size() + (t.namesCycles ? name : 0) + t.columnStart.size() + 2 +
                                t.valueStart.size() + 6 + std::max(t.criticalTrue.size(), t.criticalFalse.size());
    return (longest + 15) / 16 * 16;
}

// The fields of one cycle for the day count days, worked out.
template <const LineTemplate& T>
char* putCycleFields(char* at, const Cycle& cycle, float column, double days) {
    at = putText(at, T.cycleStart);
    if (T.namesCycles) at = putText(at, cycle.fieldName);
    at = putNumber(putText(at, T.columnStart), column, T.notFinite);
    at = putPercent(putText(at, T.valueStart), cycleValue(days, cycle.period), T.notFinite);
    return putText(at, isCriticalDay(days, cycle.period) ? T.criticalTrue : T.criticalFalse);
}

// A whole day count within 2^24 gives each cycle's column, value and critical
// flag by its remainder alone: the fields of each remainder are made once,
// by putCycleFields on the remainder as day count. No value lies near enough
// to a rounding boundary of its tenths for the count's size to move it (the
// tests walk every remainder and the counts at both ends).
template <const LineTemplate& T>
struct RemainderFields {
    std::uint8_t length[LARGEST_PERIOD];  // 0: not made yet (every text has its separator)
    char text[LARGEST_PERIOD][fieldSlot(T)];
};

constexpr std::size_t WEEKDAY_SLOT = 16;  // "Wednesday" and room
constexpr std::size_t COUNT_SLOT = 16;    // a count within 2^24 and its sign

// The texts a line takes from tables, kept from line to line.
template <const LineTemplate& T>
struct LineTables {
    unsigned selected;  // the selection's bits
    RemainderFields<T> fields[CYCLE_COUNT];
    std::uint8_t weekdayLength[7];
    char weekdayText[7][WEEKDAY_SLOT];
    // The year of the last line: "YYYY-" where its dates are ISO, else "/"
    // and its number text.
    float year = NO_LENGTH_KEY;
    bool isoYear = false;
    char isoYearText[5];
    std::string yearText;
    std::string wholeTexts[32];  // bareNumberText of 1..31, made at the first such date
    // The last whole count written, and when it is not negative its digits
    // (at most 8 below 2^24) as the bytes of a word, the first the lowest:
    // a count one above it is those digits with one added. The word is
    // loaded and stored whole, never a byte of it, so that each load takes
    // the store before it at once.
    std::int64_t count = -1;
    std::uint64_t countDigits = 0;
    int countLength = 0;
};

template <const LineTemplate& T>
void makeLineTables(const ProgramState& state, LineTables<T>& tables) {
    tables.selected = selectionRow(state.selection).bits;
    for (int weekday = 0; weekday < 7; ++weekday) {
        const Text name = weekdayNameText(static_cast<float>(weekday + 1));
        tables.weekdayLength[weekday] = static_cast<std::uint8_t>(name.size());
        std::memcpy(tables.weekdayText[weekday], name.data(), std::min(name.size(), WEEKDAY_SLOT));
    }
}

// Kept out of line: the copy of the fields stays a few moves.
template <const LineTemplate& T>
[[gnu::noinline, gnu::cold]] void makeFields(LineTables<T>& tables, int cycle, int remainder) {
    const Cycle& field = CYCLES[cycle];
    const auto r = static_cast<std::size_t>(remainder);
    char* const text = tables.fields[cycle].text[r];
    const char* end = putCycleFields<T>(text, field, field.remainderColumns[r], remainder);
    tables.fields[cycle].length[r] = static_cast<std::uint8_t>(end - text);
}

template <const LineTemplate& T>
char* putRemainderFields(char* at, LineTables<T>& tables, int cycle, int remainder) {
    RemainderFields<T>& fields = tables.fields[cycle];
    if (fields.length[remainder] == 0) makeFields(tables, cycle, remainder);
    std::memcpy(at, fields.text[remainder], fieldSlot(T));  // the room of the line covers the slot
    return at + fields.length[remainder];
}

// The year's texts, made again when the year changes.
template <const LineTemplate& T>
[[gnu::noinline]] void makeYearTexts(LineTables<T>& tables, float year) {
    std::int32_t whole = 0;
    tables.year = year;
    tables.isoYear = wholeWithin(year, 1, 9999, whole);
    if (tables.isoYear) {
        putTwoDigits(putTwoDigits(tables.isoYearText, whole / 100), whole % 100);
        tables.isoYearText[4] = '-';
    } else {
        tables.yearText = '/';
        tables.yearText += bareNumberText(year);
    }
}

template <const LineTemplate& T>
void noteYear(LineTables<T>& tables, float year) {
    if (year != tables.year) makeYearTexts(tables, year);
}

// The date of a line, from the tables where its month and day are whole.
template <const LineTemplate& T, typename Number>
char* putLineDate(char* at, LineTables<T>& tables, const DayLine<Number>& line) {
    std::int32_t month = 0, day = 0;
    if constexpr (std::is_integral_v<Number>) {
        month = line.month;  // a line stepped in integers has them whole
        day = line.day;
    } else if (!wholeWithin(line.month, 1, 12, month) || !wholeWithin(line.day, 1, 31, day)) {
        return putRowDate(at, line.month, line.day, line.year);
    }
    noteYear(tables, static_cast<float>(line.year));
    if (tables.isoYear) {
        std::memcpy(at, tables.isoYearText, 5);
        putTwoDigits(at + 5, month);
        at[7] = '-';
        return putTwoDigits(at + 8, day);
    }
    if (tables.wholeTexts[1].empty()) {
        for (int number = 1; number <= 31; ++number) {
            tables.wholeTexts[number] = bareNumberText(static_cast<float>(number));
        }
    }
    at = putText(at, tables.wholeTexts[month]);
    *at++ = '/';
    at = putText(at, tables.wholeTexts[day]);
    return putText(at, tables.yearText);
}

template <const LineTemplate& T, typename Number>
char* putLineWeekday(char* at, const LineTables<T>& tables, const DayLine<Number>& line) {
    std::int32_t weekday = 0;
    if constexpr (std::is_integral_v<Number>) {
        weekday = line.weekday;
    } else if (!wholeWithin(line.weekday, 0, 6, weekday)) {
        return putText(at, weekdayNameText(line.weekday + 1));
    }
    std::memcpy(at, tables.weekdayText[weekday], WEEKDAY_SLOT);
    return at + tables.weekdayLength[weekday];
}

// A whole count within 2^24: one above the last one written is its digits
// with one added, carried through the nines.
template <const LineTemplate& T>
char* putWholeCount(char* at, LineTables<T>& tables, std::int32_t count) {
    constexpr std::uint64_t NINE = '9', ZERO = '0';
    const bool next = count == tables.count + 1 && count > 0;
    tables.count = count;
    if (!next) {
        char text[COUNT_SLOT] = {};
        const int length = static_cast<int>(std::to_chars(text, text + COUNT_SLOT, count).ptr - text);
        if (count >= 0) {
            tables.countLength = length;
            std::memcpy(&tables.countDigits, text, sizeof tables.countDigits);
        }
        std::memcpy(at, text, COUNT_SLOT);
        return at + length;
    }
    std::uint64_t digits = tables.countDigits;
    int length = tables.countLength;
    int last = length - 1;
    for (; last >= 0 && ((digits >> (8 * last)) & 0xff) == NINE; --last) {
        digits ^= (NINE ^ ZERO) << (8 * last);
    }
    if (last >= 0) {
        digits += std::uint64_t{1} << (8 * last);
    } else {
        digits = digits << 8 | '1';  // 9, 99, ... become 10, 100, ... (below 2^24 up to 8 digits)
        ++length;
    }
    tables.countDigits = digits;
    tables.countLength = length;
    std::memcpy(at, &digits, sizeof digits);
    return at + length;
}

// The one writer of a day line, for a line of the day walk of either kind.
template <const LineTemplate& T, typename Number>
char* putDayLine(char* at, LineTables<T>& tables, const DayLine<Number>& line, std::uint64_t index) {
    at = putText(at, index == 0 ? T.firstStart : T.nextStart);
    at = putLineDate(at, tables, line);
    at = putLineWeekday(putText(at, T.weekdayStart), tables, line);
    at = putText(at, T.countStart);
    if (line.wholeCount) {
        at = putWholeCount(at, tables, static_cast<std::int32_t>(line.dayCount));
    } else {
        at = putCount(at, static_cast<float>(line.dayCount), T.notFinite);
    }
#pragma GCC unroll 3
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        if ((tables.selected & CYCLES[c].selectionBit) == 0) continue;
        if (line.wholeCount) {
            at = putRemainderFields(at, tables, c, line.remainder[c]);
        } else {
            at = putCycleFields<T>(at, CYCLES[c], line.column[c], static_cast<double>(line.dayCount));
        }
    }
    return putText(at, T.end);
}

template <const LineTemplate& T>
void writeDayLines(ProgramState& state, OutputBuffer& out) {
    LineTables<T> tables{};
    makeLineTables(state, tables);
    walkChart(state, [&](const auto& line, std::uint64_t index) {
        outputWritten(out, putDayLine(outputRoom(out, BATCH_LINE_ROOM), tables, line, index));
    });
}

}  // namespace

std::string dateText(float month, float day, float year) {
    char text[BATCH_LINE_ROOM];
    return std::string(text, putRowDate(text, month, day, year));
}

std::string valueText(double value) {
    char text[32];
    return std::string(text, putPercent(text, value, ""));
}

std::string countText(float count) {
    char text[48];
    return std::string(text, putCount(text, count, ""));
}

void writeCsvChart(ProgramState& state, OutputBuffer& out) {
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
    writeDayLines<CSV_LINE>(state, out);
}

void writeJsonChart(ProgramState& state, OutputBuffer& out) {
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
    writeDayLines<JSON_LINE>(state, out);
    appendOutput(out, "\n]}\n");
}
