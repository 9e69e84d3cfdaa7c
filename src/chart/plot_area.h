// The plot rule: the symbols of a chart line's plot area, columns 19 to 65,
// from the columns of the cycles.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "chart/cycles.h"
#include "chart/day_walk.h"
#include "state/program_state.h"

constexpr int FIRST_PLOT_COLUMN = 19;
constexpr int CENTER_LINE_COLUMN = 40;
constexpr int LINE_END_COLUMN = 66;

constexpr int PLOT_AREA_WIDTH = LINE_END_COLUMN - FIRST_PLOT_COLUMN;  // 47

// The plot area with no cycle on it: the centre line alone.
inline constexpr char EMPTY_PLOT_AREA[] = "                     X                         ";
static_assert(sizeof EMPTY_PLOT_AREA == PLOT_AREA_WIDTH + 1 &&
              EMPTY_PLOT_AREA[CENTER_LINE_COLUMN - FIRST_PLOT_COLUMN] == 'X');

// The plot rule: the symbols of the plot area, columns 19 to 65, into
// area[0..46], from the columns of the cycles (in the order of the cycles'
// table): on each column the letter of the first of the selected cycles
// whose column it is, else "X" on the centre line, else a space. Only the
// cycles of the selection are drawn, and only on whole columns of the area;
// so the symbols are placed from the last cycle to the first. Returns the
// column of the rightmost symbol (40 or beyond).
template <typename Column>
[[gnu::always_inline]] inline int plotColumns(CycleSelection selection, const Column* columns, std::uint8_t* area) {
    std::memcpy(area, EMPTY_PLOT_AREA, PLOT_AREA_WIDTH);
    int rightmost = CENTER_LINE_COLUMN;
    const unsigned selected = selectionRow(selection).bits;
#pragma GCC unroll 3
    for (int c = CYCLE_COUNT - 1; c >= 0; --c) {
        const Column column = columns[c];
        if ((selected & CYCLES[c].selectionBit) == 0 || !(column >= FIRST_PLOT_COLUMN && column < LINE_END_COLUMN)) {
            continue;
        }
        const int k = static_cast<int>(column);  // within the area: the conversion is safe
        if (static_cast<Column>(k) != column) continue;
        area[k - FIRST_PLOT_COLUMN] = static_cast<std::uint8_t>(CYCLES[c].letter);
        if (k > rightmost) rightmost = k;
    }
    return rightmost;
}

// The plot area of a line of the day walk.
template <typename Number>
int plotDayLine(CycleSelection selection, const DayLine<Number>& line, std::uint8_t* area) {
    return plotColumns(selection, line.column, area);
}
