// The legend and the header above the day lines, the same texts on the
// screen and on the printer, each with the column it starts in on either.
#pragma once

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
    {"P... PHYSICAL (23-DAYS)", 27, 29},
    {"S... SENSITIVITY (28-DAYS)", 27, 29},
    {"I... INTELLECTUAL (33-DAYS)", 27, 29},
};

// All on one line.
constexpr LegendText HEADER[] = {{"DATE", 1, 8}, {"(-)", 24, 21}, {"(X)", 39, 42}, {"(+)", 56, 63}};
