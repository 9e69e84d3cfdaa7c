#include "chart/chart_rows.h"

#include <cmath>
#include <cstring>

#include "chart/chart_legend.h"
#include "console/number_format.h"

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

int fillPlotArea(const ProgramState& state, std::uint8_t* area) {
    float columns[CYCLE_COUNT];
    for (int c = 0; c < CYCLE_COUNT; ++c) columns[c] = state.chartRow.*CYCLES[c].column;
    return plotColumns(state.selection, columns, area);
}

int plotChartLine(ProgramState& state, std::uint8_t* area) {
    return plotDayLine(state.selection, currentDayLine(state), area);
}
