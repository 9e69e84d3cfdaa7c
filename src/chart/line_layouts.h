// The layouts of a chart's lines, one row of LINE_LAYOUTS each: the screen
// chart, the printer listing and the text format. The line composer reads
// nothing else; a change of a layout is a change of its row.
#pragma once
#include <cstdint>

#include "chart/chart_legend.h"
#include "console/number_format.h"

// The parts of a day line's date part: the weekday's and the month's three
// letters, two spaces, the day's and the year's number texts.
enum class DatePart : std::uint8_t { Weekday, Separator, Month, Day, Year };

// One output step of the date part: its parts, in order.
struct DateStep {
    std::uint8_t count;
    DatePart parts[2];
};

// A text of the closing lines at its column (1 for none before it).
struct ClosingText {
    int column;
    const char* text;
};

struct LineLayout {
    // The column of each legend and header text on this output.
    int LegendText::*column;
    // Empty lines between the legend and the header, and after the header.
    std::uint8_t emptyLinesAfterLegend;
    std::uint8_t emptyLinesAfterHeader;
    // The banner above a birthday's line: the spaces before its text, and
    // the empty lines after it.
    std::uint8_t bannerSpaces;
    std::uint8_t emptyLinesAfterBanner;
    // The date part's output steps; the plot area begins at column 19
    // after it, on a new line when the date part has passed column 18.
    std::uint8_t dateStepCount;
    DateStep dateSteps[4];
    // The longest the date part can be (withDateLength sets it).
    std::uint8_t mostDateLength = 0;
    // What ends a line.
    const char* lineEnd;
    std::uint8_t lineEndLength;
    // A day line ends after its rightmost symbol (its blanks after it cut),
    // not after column 65.
    bool endsAtRightmost;
    // The lines after the last day line.
    std::uint8_t closingLineCount;
    ClosingText closing[2];
};

constexpr DateStep WEEKDAY_STEP{1, {DatePart::Weekday}};
constexpr DateStep SEPARATOR_STEP{1, {DatePart::Separator}};
constexpr DateStep MONTH_STEP{1, {DatePart::Month}};
constexpr DateStep DAY_STEP{1, {DatePart::Day}};
constexpr DateStep DAY_AND_YEAR_STEP{2, {DatePart::Day, DatePart::Year}};

// The longest text of each date part.
constexpr int mostPartLength(DatePart part) {
    switch (part) {
        case DatePart::Weekday:
        case DatePart::Month: return 3;
        case DatePart::Separator: return 2;
        case DatePart::Day:
        case DatePart::Year: break;
    }
    return MOST_NUMBER_TEXT;
}

constexpr LineLayout withDateLength(LineLayout layout) {
    int most = 0;
    for (int s = 0; s < layout.dateStepCount; ++s) {
        for (int p = 0; p < layout.dateSteps[s].count; ++p) most += mostPartLength(layout.dateSteps[s].parts[p]);
    }
    layout.mostDateLength = static_cast<std::uint8_t>(most);
    return layout;
}

// The printer's lines: the full date, CR LF, a form feed at the end.
constexpr LineLayout PRINTER_LINES = withDateLength({
    .column = &LegendText::printerColumn,
    .emptyLinesAfterLegend = 2,
    .emptyLinesAfterHeader = 2,
    .bannerSpaces = 28,
    .emptyLinesAfterBanner = 1,
    .dateStepCount = 4,
    .dateSteps = {WEEKDAY_STEP, SEPARATOR_STEP, MONTH_STEP, DAY_AND_YEAR_STEP},
    .lineEnd = "\r\n",
    .lineEndLength = 2,
    .endsAtRightmost = false,
    .closingLineCount = 1,
    .closing = {{1, "\f"}},
});

// The printer's lines with LF line ends and without the form feed line.
constexpr LineLayout withLineFeeds(LineLayout layout) {
    layout.lineEnd = "\n";
    layout.lineEndLength = 1;
    layout.closingLineCount = 0;
    return layout;
}

inline constexpr LineLayout LINE_LAYOUTS[] = {
    // The screen: the weekday and the day.
    withDateLength({
        .column = &LegendText::screenColumn,
        .emptyLinesAfterLegend = 2,
        .emptyLinesAfterHeader = 1,
        .bannerSpaces = 27,  // the move to column 28
        .emptyLinesAfterBanner = 0,
        .dateStepCount = 2,
        .dateSteps = {WEEKDAY_STEP, DAY_STEP},
        .lineEnd = "\n",
        .lineEndLength = 1,
        .endsAtRightmost = true,
        .closingLineCount = 2,
        .closing = {{1, ""}, {28, "Press RETURN to continue"}},
    }),
    PRINTER_LINES,
    // The text format.
    withLineFeeds(PRINTER_LINES),
};

inline constexpr const LineLayout& SCREEN_LAYOUT = LINE_LAYOUTS[0];
inline constexpr const LineLayout& PRINTER_LAYOUT = LINE_LAYOUTS[1];
inline constexpr const LineLayout& TEXT_LAYOUT = LINE_LAYOUTS[2];
