// What the screen chart and the printer chart share: the row start, the
// stepping from one chart line to the next, the birthday test, the cycle
// columns of a line and the symbols of its plot area.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "state/program_state.h"

constexpr int FIRST_PLOT_COLUMN = 19;
constexpr int CENTER_LINE_COLUMN = 40;
constexpr int LINE_END_COLUMN = 66;

// The number of day lines: the whole part of daysToDisplay, 0 below 1. A
// count beyond any counter's reach gives the largest one.
std::uint64_t chartLineCount(float daysToDisplay);

// Puts the row state one day before the chart start, so that the first
// nextChartRow brings it to the start date, its weekday and its day count. A
// start day past the end of a whole start month is carried into the next
// month, as the day number counts it.
void startChartRows(ProgramState& state);

// One day on: day count, day and weekday grow by 1, then month and year are
// settled (with the Gregorian February).
void nextChartRow(ProgramState& state);

// The line's date is the birthday, on or after the birth date itself.
bool isBirthdayRow(const ProgramState& state);

// The age on the banner above a birthday line.
float birthdayAge(const ProgramState& state);
// The same for a line of the given year.
float birthdayAgeIn(const ProgramState& state, float rowYear);
// The banner's characters after the given number of blanks, without a line
// end, composed at out; returns their end.
char* putBannerText(char* out, std::size_t blanks, float age);

// The columns of the selected cycles for the current line, Physical,
// Sensitivity, Intellectual in that order.
void computeCycleColumns(ProgramState& state);

constexpr int PLOT_AREA_WIDTH = LINE_END_COLUMN - FIRST_PLOT_COLUMN;  // 47

// The symbols of the plot area, columns 19 to 65, into area[0..46]: on each
// column "P", "S" or "I", the first of the selected cycles whose column it
// is, else "X" on the centre line, else a space. Only the cycles of this
// chart's selection are drawn: a column left by an earlier chart is not.
// Returns the column of the rightmost symbol (40 or beyond).
int fillPlotArea(const ProgramState& state, std::uint8_t* area);

// computeCycleColumns, then fillPlotArea.
int plotChartLine(ProgramState& state, std::uint8_t* area);

// The plot area with no cycle on it: the centre line alone.
inline constexpr char EMPTY_PLOT_AREA[] = "                     X                         ";
static_assert(sizeof EMPTY_PLOT_AREA == PLOT_AREA_WIDTH + 1 &&
              EMPTY_PLOT_AREA[CENTER_LINE_COLUMN - FIRST_PLOT_COLUMN] == 'X');

// The plot area of a line whose cycle columns come from the remainder tables
// (26 to 62, always whole columns of the area), by fillPlotArea's rule one
// selection at a time: with all three the symbols go on from the last to the
// first, so the first one stays. Returns the rightmost symbol's column.
inline int plotWholeColumns(CycleSelection selection, int physical, int sensitivity, int intellectual,
                            std::uint8_t* area) {
    std::memcpy(area, EMPTY_PLOT_AREA, PLOT_AREA_WIDTH);
    int rightmost = CENTER_LINE_COLUMN;
    const auto place = [&](int column, char symbol) {
        area[column - FIRST_PLOT_COLUMN] = static_cast<std::uint8_t>(symbol);
        if (column > rightmost) rightmost = column;
    };
    switch (selection) {
        case CycleSelection::Physical: place(physical, 'P'); break;
        case CycleSelection::Sensitivity: place(sensitivity, 'S'); break;
        case CycleSelection::Intellectual: place(intellectual, 'I'); break;
        case CycleSelection::All:
            place(intellectual, 'I');
            place(sensitivity, 'S');
            place(physical, 'P');
            break;
    }
    return rightmost;
}
