#include "chart/chart_rows.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "calendar/date_walk.h"
#include "calendar/day_number.h"
#include "calendar/number_width.h"
#include "chart/chart_legend.h"
#include "chart/cycle_position.h"
#include "console/number_format.h"

namespace {

constexpr double DAYS_IN_WEEK = 7;

bool plotsPhysical(CycleSelection s) { return s == CycleSelection::Physical || s == CycleSelection::All; }
bool plotsSensitivity(CycleSelection s) { return s == CycleSelection::Sensitivity || s == CycleSelection::All; }
bool plotsIntellectual(CycleSelection s) { return s == CycleSelection::Intellectual || s == CycleSelection::All; }

}  // namespace

std::uint64_t chartLineCount(float daysToDisplay) {
    if (!(daysToDisplay >= 1)) return 0;  // NaN included
    const double whole = std::floor(static_cast<double>(daysToDisplay));
    // 2^64 and above do not fit; such a chart runs until it is stopped.
    if (whole >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(whole);
}

void startChartRows(ProgramState& state) {
    ChartDate first{state.startMonth, state.startDay, state.startYear};
    // A whole start month carries a day past its end on as the day number
    // counts it; with a fractional one the stepping alone settles the date.
    if (state.startMonth == std::floor(state.startMonth)) first = settleDate(state.calendar, first);
    state.chartRow.rowMonth = first.month;
    state.chartRow.rowYear = first.year;
    state.chartRow.rowDay = first.day - 1;
    // The signed count makes every line's cycles those of its own date,
    // before the birth date as after it.
    const float startCount = state.startDayNumber - state.birthDayNumber;
    if (startCount < 0) {
        // Before the birth date the start date's own remainder is the exact
        // weekday, at any distance.
        state.chartRow.rowWeekday = storeReal(double{weekdayRemainderOf(state.startDayNumber)} - 1.0);
    } else {
        // ((daysSinceBirth + birthWeekday) mod 7) - 1 with the distance as
        // the dialog set it, rounded once, at the end (number_width.h).
        const double weekday = double{startCount} + state.birthWeekday;
        state.chartRow.rowWeekday = storeReal(weekday - DAYS_IN_WEEK * std::floor(weekday / DAYS_IN_WEEK) - 1.0);
    }
    state.chartRow.rowDayCount = startCount - 1;
    state.chartRow.daysSinceBirth -= 1;
    state.chartRow.lengthMonth = state.chartRow.lengthYear = NO_LENGTH_KEY;
}

void nextChartRow(ProgramState& state) {
    state.chartRow.rowDayCount += 1;
    state.chartRow.daysSinceBirth += 1;  // the distance, as the summary showed it, line by line
    state.chartRow.rowDay += 1;
    state.chartRow.rowWeekday += 1;
    // The month's length changes only with its month and year; it is worked
    // out again (raising what it raises) whenever either differs.
    if (state.chartRow.rowMonth != state.chartRow.lengthMonth || state.chartRow.rowYear != state.chartRow.lengthYear) {
        state.chartRow.lengthMonth = state.chartRow.lengthYear = NO_LENGTH_KEY;
        state.chartRow.rowMonthLength = monthLength(state.calendar, state.chartRow.rowMonth, state.chartRow.rowYear);
        state.chartRow.lengthMonth = state.chartRow.rowMonth;
        state.chartRow.lengthYear = state.chartRow.rowYear;
    }
    if (state.chartRow.rowDay > state.chartRow.rowMonthLength) {
        state.chartRow.rowMonth += 1;
        state.chartRow.rowDay = 1;
    }
    if (state.chartRow.rowWeekday >= DAYS_IN_WEEK) state.chartRow.rowWeekday = 0;
    if (state.chartRow.rowMonth > 12) {
        state.chartRow.rowMonth = 1;
        state.chartRow.rowYear += 1;
    }
}

bool isBirthdayRow(const ProgramState& state) {
    return state.chartRow.rowMonth == state.birthMonth && state.chartRow.rowDay == state.birthDay &&
           state.chartRow.rowDayCount >= 0;
}

float birthdayAge(const ProgramState& state) { return birthdayAgeIn(state, state.chartRow.rowYear); }

float birthdayAgeIn(const ProgramState& state, float rowYear) { return std::fabs(rowYear - state.birthYear); }

char* putBannerText(char* out, std::size_t blanks, float age) {
    std::memset(out, ' ', blanks);
    out += blanks;
    std::memcpy(out, BANNER_START, sizeof BANNER_START - 1);
    out += sizeof BANNER_START - 1;
    out += formatNumberInto(age, out);
    std::memcpy(out, BANNER_END, sizeof BANNER_END - 1);
    return out + sizeof BANNER_END - 1;
}

void computeCycleColumns(ProgramState& state) {
    // A whole day count (every line of a chart from a whole distance) takes
    // all three from the remainder tables at once.
    const CycleColumns columns = lineDayColumns(state.chartRow.rowDayCount, state.chartRow.cycleRemainders);
    if (columns.whole) {
        if (plotsPhysical(state.selection)) state.chartRow.physicalColumn = static_cast<float>(columns.physical);
        if (plotsSensitivity(state.selection))
            state.chartRow.sensitivityColumn = static_cast<float>(columns.sensitivity);
        if (plotsIntellectual(state.selection))
            state.chartRow.intellectualColumn = static_cast<float>(columns.intellectual);
        return;
    }
    if (plotsPhysical(state.selection))
        state.chartRow.physicalColumn = cyclePosition(state.chartRow.rowDayCount, PHYSICAL_PERIOD);
    if (plotsSensitivity(state.selection))
        state.chartRow.sensitivityColumn = cyclePosition(state.chartRow.rowDayCount, SENSITIVITY_PERIOD);
    if (plotsIntellectual(state.selection))
        state.chartRow.intellectualColumn = cyclePosition(state.chartRow.rowDayCount, INTELLECTUAL_PERIOD);
}

namespace {

// Puts the symbol on its column when that is a whole column of the plot
// area; returns the rightmost symbol's column so far.
int placeSymbol(std::uint8_t* area, float column, char symbol, int rightmost) {
    if (!(column >= FIRST_PLOT_COLUMN && column < LINE_END_COLUMN)) return rightmost;
    const int k = static_cast<int>(column);  // within the area: the conversion is safe
    if (static_cast<float>(k) != column) return rightmost;
    area[k - FIRST_PLOT_COLUMN] = static_cast<std::uint8_t>(symbol);
    return k > rightmost ? k : rightmost;
}

// The rule of the plot area, for columns of either kind: each column shows
// the first cycle on it (Physical, Sensitivity, Intellectual), else the
// centre line, so the symbols are placed from the last to the first.
template <typename Column, typename Place>
int placeCycleSymbols(CycleSelection selection, Column physical, Column sensitivity, Column intellectual,
                      std::uint8_t* area, Place place) {
    std::memcpy(area, EMPTY_PLOT_AREA, PLOT_AREA_WIDTH);
    int rightmost = CENTER_LINE_COLUMN;
    if (plotsIntellectual(selection)) rightmost = place(area, intellectual, 'I', rightmost);
    if (plotsSensitivity(selection)) rightmost = place(area, sensitivity, 'S', rightmost);
    if (plotsPhysical(selection)) rightmost = place(area, physical, 'P', rightmost);
    return rightmost;
}

}  // namespace

int fillPlotArea(const ProgramState& state, std::uint8_t* area) {
    const ChartRow& row = state.chartRow;
    return placeCycleSymbols(state.selection, row.physicalColumn, row.sensitivityColumn, row.intellectualColumn, area,
                             placeSymbol);
}

int plotChartLine(ProgramState& state, std::uint8_t* area) {
    // A whole day count places the table's columns as they are, in one pass.
    const CycleColumns columns = lineDayColumns(state.chartRow.rowDayCount, state.chartRow.cycleRemainders);
    if (!columns.whole) {
        computeCycleColumns(state);
        return fillPlotArea(state, area);
    }
    ChartRow& row = state.chartRow;
    if (plotsPhysical(state.selection)) row.physicalColumn = static_cast<float>(columns.physical);
    if (plotsSensitivity(state.selection)) row.sensitivityColumn = static_cast<float>(columns.sensitivity);
    if (plotsIntellectual(state.selection)) row.intellectualColumn = static_cast<float>(columns.intellectual);
    return plotWholeColumns(state.selection, columns.physical, columns.sensitivity, columns.intellectual, area);
}
