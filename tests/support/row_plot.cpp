/*
 * Plots the current row either from its stored columns, gathered in CYCLES order through member
 * pointers, or from the line currentDayLine gives.
 */
#include "support/row_plot.h"

#include "chart/cycles.h"
#include "chart/day_walk.h"
#include "chart/plot_area.h"

int fillPlotArea(const ProgramState& state, std::uint8_t* area) {
    float columns[CYCLE_COUNT];
    for (int c = 0; c < CYCLE_COUNT; ++c) columns[c] = state.chartRow.*CYCLES[c].column;
    return plotColumns(state.selection, columns, area);
}

int plotChartLine(ProgramState& state, std::uint8_t* area) {
    return plotDayLine(state.selection, currentDayLine(state), area);
}
