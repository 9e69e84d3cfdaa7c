// What the screen chart and the printer chart share: the row start, the
// stepping from one chart line to the next, the birthday test, the cycle
// columns of a line and the symbols of its plot area.
#pragma once
#include <cstdint>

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
