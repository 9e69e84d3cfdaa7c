// The one composer of a chart's lines, for every layout of line_layouts.h:
// the legend and header, a day line with the banner above a birthday, and
// the closing lines, each composed in place into the caller's room.
//
// A day line is composed as the output steps of the printer listing, and the
// end of each step is recorded: on a birthday the banner and its empty lines,
// then the date part's steps, the move to column 19 (the spaces up to it, or
// a new line and 18 spaces when the date part has passed column 18), one step
// for each plot column (its symbol, or the move past its space) and the line
// end. Composed from a step and a column (LineStart), the line is what the
// steps from there write when the line begins at that column: the repeat of
// the step that a printer refused a byte of.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "chart/day_walk.h"
#include "chart/line_layouts.h"
#include "chart/line_texts.h"
#include "chart/plot_area.h"
#include "console/number_format.h"
#include "state/program_state.h"

// Where a line's composition begins: from its first step at the line's
// start, or from a printer's failed step at the column the printer is at.
struct LineStart {
    std::size_t step = 0;
    int column = 0;
};

struct ComposedLine {
    char* end;       // after the last character composed
    char* dayStart;  // where the day line itself begins, after the banner
    std::size_t steps;
};

// A day line's steps: the banner and its empty line, the date part's four,
// the move to column 19, one for each plot column, the line end.
constexpr std::size_t MOST_LINE_STEPS = 2 + 4 + 1 + PLOT_AREA_WIDTH + 1;
// The room a composed line needs, the blanks written past its end included.
constexpr std::size_t LINE_COMPOSE_ROOM = 256;

// The lines above the day lines: the legend, its empty lines, the header
// and its empty lines.
std::size_t headerLineCount(const LineLayout& layout);
// Line index of those, or of the closing lines, with its line end at out;
// returns the end. Room: LINE_COMPOSE_ROOM.
char* composeHeaderLine(const LineLayout& layout, std::size_t index, char* out);
char* composeClosingLine(const LineLayout& layout, std::size_t index, char* out);
// Either of the two, for a writer of the lines of either kind.
using LayoutLineComposer = char* (*)(const LineLayout& layout, std::size_t index, char* out);

// The banner's text and its line end, after its spaces.
char* composeBanner(const LineLayout& layout, float age, char* out);

namespace line_composer {

constexpr int PLOT_START = FIRST_PLOT_COLUMN - 1;  // column 19, counted from 0
constexpr std::size_t ABBREV_LETTERS = 3;

// 0, 1, 2, ...: the ends of steps one character apart.
constexpr auto OFFSETS = [] {
    std::array<std::uint8_t, LINE_COMPOSE_ROOM> offsets{};
    for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<std::uint8_t>(i);
    return offsets;
}();
inline constexpr char BLANKS[] = "                                ";
static_assert(sizeof BLANKS > PLOT_START);

inline char* putLineEnd(const LineLayout& layout, char* at) {
    std::memcpy(at, layout.lineEnd, layout.lineEndLength);
    return at + layout.lineEndLength;
}

template <typename Number>
[[gnu::always_inline]] inline char* putDatePart(DatePart part, LineTexts& texts, const DayLine<Number>& line,
                                                char* at) {
    switch (part) {
        case DatePart::Weekday: std::memcpy(at, weekdayLetters(texts, line.weekday), ABBREV_LETTERS); break;
        case DatePart::Separator: std::memcpy(at, BLANKS, 2); return at + 2;
        case DatePart::Month: std::memcpy(at, monthLetters(texts, line.month), ABBREV_LETTERS); break;
        case DatePart::Day: return at + putDayText(texts, line.day, at);
        case DatePart::Year: return at + putYearText(texts, static_cast<float>(line.year), at);
    }
    return at + ABBREV_LETTERS;
}

}  // namespace line_composer

// The day line of a day of the walk (with its banner on a birthday) in the
// layout, for the chart of the state: its steps from start.step on, as they
// write from start.column, composed at out (room: LINE_COMPOSE_ROOM), and
// the end of each step, counted from out, into stepEnds (room:
// MOST_LINE_STEPS) unless that is nullptr (then the count of steps is 0).
// Inlined, so that each caller's layout is folded into its own copy.
template <typename Number>
[[gnu::always_inline]] inline ComposedLine composeDayLine(const LineLayout& layout, LineTexts& texts,
                                                          const ProgramState& state, const DayLine<Number>& day,
                                                          LineStart start, char* out, std::uint8_t* stepEnds) {
    using namespace line_composer;
    char* at = out;
    std::uint8_t* ends = stepEnds;
    const auto stepEnded = [&] {
        if (ends != nullptr) *ends++ = static_cast<std::uint8_t>(at - out);
    };
    std::size_t step = 0;  // the number of the next step
    int column = start.column;
    if (day.birthday) {
        if (start.step <= step) {
            at = composeBanner(layout, birthdayAgeIn(state, static_cast<float>(day.year)), at);
            stepEnded();
            column = 0;
        }
        ++step;
#pragma GCC unroll 2
        for (int line = 0; line < layout.emptyLinesAfterBanner; ++line, ++step) {
            if (start.step > step) continue;
            at = putLineEnd(layout, at);
            stepEnded();
            column = 0;
        }
    }
    // The date part is written over the blanks up to column 19 (its texts
    // with blanks after them), so that the move to it needs no more where
    // the date part ends before it.
    char* const dayStart = at;
    const int dayStartColumn = column;
    const std::size_t moveStep = step + layout.dateStepCount;
    if (start.step <= moveStep) {
        std::memcpy(at, BLANKS, PLOT_START);
    }
    // Unrolled: each layout's steps and parts are known where it is composed.
#pragma GCC unroll 4
    for (std::size_t s = 0; s < layout.dateStepCount; ++s, ++step) {
        if (start.step > step) continue;
        const DateStep& dateStep = layout.dateSteps[s];
        char* const stepStart = at;
#pragma GCC unroll 2
        for (std::size_t p = 0; p < dateStep.count; ++p) at = putDatePart(dateStep.parts[p], texts, day, at);
        column += static_cast<int>(at - stepStart);
        stepEnded();
    }
    // The move to column 19.
    if (start.step <= moveStep) {
        // (A date part that cannot reach past column 18 needs no test.)
        if (dayStartColumn + layout.mostDateLength <= PLOT_START || column <= PLOT_START) {
            at = dayStart + (PLOT_START - dayStartColumn);
        } else {
            at = putLineEnd(layout, at);
            std::memcpy(at, BLANKS, PLOT_START);
            at += PLOT_START;
        }
        stepEnded();
    }
    ++step;
    // The plot area, one step a column: composed in place, or, from a
    // column within it, its columns from there.
    const std::size_t firstColumn = start.step > step ? start.step - step : 0;
    const std::size_t columns = PLOT_AREA_WIDTH - firstColumn;
    int rightmost = 0;
    if (firstColumn == 0) {
        rightmost = plotDayLine(state.selection, day, reinterpret_cast<std::uint8_t*>(at));
    } else {
        std::uint8_t area[PLOT_AREA_WIDTH];
        rightmost = plotDayLine(state.selection, day, area);
        std::memcpy(at, area + firstColumn, columns);
    }
    if (ends != nullptr) {
        std::memcpy(ends, OFFSETS.data() + (at - out) + 1, columns);
        ends += columns;
    }
    // The line end after column 65, or after the rightmost symbol.
    const std::ptrdiff_t rightmostEnd = rightmost - PLOT_START - static_cast<std::ptrdiff_t>(firstColumn);
    at += layout.endsAtRightmost ? rightmostEnd : static_cast<std::ptrdiff_t>(columns);
    at = putLineEnd(layout, at);
    stepEnded();
    return ComposedLine{at, dayStart, ends != nullptr ? static_cast<std::size_t>(ends - stepEnds) : 0};
}
