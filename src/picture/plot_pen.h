// The plot's place on the frame and the pens that the frame's parts share:
// where a day and a value lie, the greys, each cycle's colour, line style
// and critical-day mark, in the text sizes of the frame.
#pragma once
#include <cairo.h>
#include <cstddef>

#include "chart/cycles.h"

constexpr double MARK_SIZE = 0.3;  // a critical-day mark's radius, in text sizes
constexpr const char* MINUS = "\u2212";

struct PlotArea {
    double left, right, top, bottom;
    double dayWidth;
    double size;  // the text size
};

// The left edge of day index (from the plot's first day), and its centre.
double dayLeft(const PlotArea& plot, double index);
double dayCentre(const PlotArea& plot, std::size_t index);
// Half the plot's height is 100 and a little more: the height of 100.
double amplitude(const PlotArea& plot);
double valueY(const PlotArea& plot, double value);

void setGrey(cairo_t* cr, double grey);
void setCycleColour(cairo_t* cr, int cycle);
// A line from one point to another added to the path; and stroked.
void addLine(cairo_t* cr, double x0, double y0, double x1, double y1);
void line(cairo_t* cr, double x0, double y0, double x1, double y1);

// How cycle i is drawn besides its colour (from the cycles' table): a line
// style and a critical-day mark of its own for print in black and white.
struct CycleStyle {
    double dashes[2];  // in text sizes; none for a solid line
    int dashCount;
};
extern const CycleStyle CYCLE_STYLES[CYCLE_COUNT];

// The cycle's colour, width, ends and dashes.
void setCycleLine(cairo_t* cr, int cycle, double size);
// The critical-day mark of each cycle, a circle, a square or a triangle of
// radius r, added to the path.
void addMark(cairo_t* cr, int cycle, double x, double y, double r);
// The marks on the path, filled in the cycle's colour and outlined in black.
void paintMarks(cairo_t* cr, int cycle, double size);
