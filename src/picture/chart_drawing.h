// One frame of the chart, the whole image or one page: title and legend,
// the plot of the selected cycles over the frame's days with its zero line,
// the +100 and -100 lines, weekends, month lines and marks, and the days
// axis with the months and years named.
#pragma once
#include <cairo.h>
#include <string>
#include <vector>

#include "picture/picture_days.h"
#include "picture/picture_text.h"

struct PictureFrame {
    double width = 0, height = 0;  // in user units: pixels, or points on paper
    double margin = 0;             // around everything, as a printer needs it
    double textSize = 0;           // the size of the axis texts
    std::size_t daySlots = 0;      // the days the plot's width is divided into; 0: as many as drawn
    std::string title;             // first line
    std::string subtitle;          // second line, beside the legend
};

// How cycle i is drawn: colours from a palette that colour-blind readers
// tell apart, and a line style and a critical-day mark of its own for print
// in black and white.
struct CycleStyle {
    double red, green, blue;
    double dashes[2];  // in text sizes; none for a solid line
    int dashCount;
};
extern const CycleStyle CYCLE_STYLES[CYCLE_COUNT];

// The text size that suits an image of that many pixels.
double imageTextSize(double width, double height);

// The width of the frame's plot (its days' room).
double plotWidth(const PictureFrame& frame);

void drawChartFrame(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection,
                    const std::vector<PictureDay>& days);
