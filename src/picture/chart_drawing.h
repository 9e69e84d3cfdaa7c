// One frame of the chart, the whole image or one page: title and legend
// (with today's values where the chart spans today), the plot of the
// selected cycles over the frame's days with its zero line, the lines at
// +-50 and +-100, weekends, month lines and the marks of today and the
// birthdays, and the days axis with the months and years named. No label
// covers another: a mark's label that would is moved a row down, or left out.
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
    std::size_t curvePiece = 0;    // the curve segments stroked at a time; 0: a curve at once
    std::string title;             // first line
    std::string subtitle;          // second line, beside the legend
    bool spansToday = false;       // the chart has today, for the legend
    PictureDay today;
};

// How cycle i is drawn: colours from a palette that colour-blind readers
// tell apart, and a line style and a critical-day mark of its own for print
// in black and white.
struct CycleStyle {
    double dashes[2];  // in text sizes; none for a solid line
    int dashCount;
};
extern const CycleStyle CYCLE_STYLES[CYCLE_COUNT];

// The text size that suits an image of that many pixels.
double imageTextSize(double width, double height);

// "Physical (23 days)", and today's value and direction where the frame
// has today.
std::string legendLabel(const PictureFrame& frame, int cycle);

void drawChartFrame(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection,
                    const std::vector<PictureDay>& days);
