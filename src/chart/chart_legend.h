// The texts of the legend and the header above the day lines and of the
// banner above a birthday's line, the same on the screen and on the printer;
// the legend's and header's texts with the column each starts in on either.
#pragma once
#include "chart/cycles.h"

struct LegendText {
    const char* text;
    int screenColumn;
    int printerColumn;
};

// One line each.
constexpr LegendText LEGEND[] = {
    {"SYMBOLS", 37, 37},
    {"-------", 37, 37},
    {"X... CENTER LINE", 27, 29},
    {CYCLES[PHYSICAL_CYCLE].legend, 27, 29},
    {CYCLES[SENSITIVITY_CYCLE].legend, 27, 29},
    {CYCLES[INTELLECTUAL_CYCLE].legend, 27, 29},
};

// All on one line.
constexpr LegendText HEADER[] = {{"DATE", 1, 8}, {"(-)", 24, 21}, {"(X)", 39, 42}, {"(+)", 56, 63}};

// The banner: these texts around the age.
constexpr char BANNER_START[] = "--- HAPPY ";
constexpr char BANNER_END[] = " BIRTHDAY ---";
