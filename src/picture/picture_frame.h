// What one frame of the chart shows besides its days: its size, margin and
// text size, how its plot divides the width into days, how a PNG strokes its
// curves, its title lines and today, for the legend.
#pragma once
#include <cstddef>
#include <string>

#include "picture/picture_days.h"

struct PictureFrame {
    double width = 0, height = 0;  // in user units: pixels, or points on paper
    double margin = 0;             // around everything, as a printer needs it
    double textSize = 0;           // the size of the axis texts
    std::size_t daySlots = 0;      // the days the plot's width is divided into; 0: as many as drawn
    std::size_t curvePiece = 0;    // the curve segments stroked at a time; 0: a curve at once
    std::string title;             // first line
    std::string subtitle;          // second line, beside the legend
    bool spansToday = false;       // the chart has today, for the legend
    PictureDay today;
};
