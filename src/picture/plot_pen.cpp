#include "picture/plot_pen.h"

#include <cmath>
#include <numbers>

// clang-format off
// The cycles' colours come from their table; solid, dashed and dotted lines
// keep them apart on a black and white print. Every line has round ends, so that
// a curve stroked in pieces shows no seam where they meet; the dashes are
// shorter by a line's width for it.
const CycleStyle CYCLE_STYLES[CYCLE_COUNT] = {
    {{0, 0}, 0},
    {{0.73, 0.62}, 2},
    {{0.01, 0.42}, 2},
};
// clang-format on

namespace {

constexpr double HEADROOM = 1.1;  // the plot's half height over 100
constexpr double CURVE_WIDTH = 0.17;
constexpr double DOTTED_WIDTH = 0.24;  // dotted lines a little wider, so that their dots show

// A part of the cycle's colour, from 0 to 1 in thousandths.
double colourPart(int cycle, int shift) {
    return std::round(static_cast<double>((CYCLES[cycle].colour >> shift) & 0xFF) / 255 * 1000) / 1000;
}

}  // namespace

double dayLeft(const PlotArea& plot, double index) { return plot.left + index * plot.dayWidth; }
double dayCentre(const PlotArea& plot, std::size_t index) {
    return dayLeft(plot, static_cast<double>(index)) + plot.dayWidth / 2;
}
double amplitude(const PlotArea& plot) { return (plot.bottom - plot.top) / 2 / HEADROOM; }
double valueY(const PlotArea& plot, double value) {
    return (plot.top + plot.bottom) / 2 - value / 100 * amplitude(plot);
}

void setGrey(cairo_t* cr, double grey) { cairo_set_source_rgb(cr, grey, grey, grey); }
void setCycleColour(cairo_t* cr, int cycle) {
    cairo_set_source_rgb(cr, colourPart(cycle, 16), colourPart(cycle, 8), colourPart(cycle, 0));
}

void addLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    addLine(cr, x0, y0, x1, y1);
    cairo_stroke(cr);
}

void setCycleLine(cairo_t* cr, int cycle, double size) {
    const CycleStyle& style = CYCLE_STYLES[cycle];
    setCycleColour(cr, cycle);
    const bool dotted = style.dashCount > 0 && style.dashes[0] < 0.1;
    cairo_set_line_width(cr, (dotted ? DOTTED_WIDTH : CURVE_WIDTH) * size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double dashes[2] = {style.dashes[0] * size, style.dashes[1] * size};
    cairo_set_dash(cr, dashes, style.dashCount, 0);
}

void addMark(cairo_t* cr, int cycle, double x, double y, double r) {
    if (cycle == 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
    } else if (cycle == 1) {
        cairo_rectangle(cr, x - r * 0.9, y - r * 0.9, r * 1.8, r * 1.8);
    } else {
        cairo_move_to(cr, x, y - r * 1.15);
        cairo_line_to(cr, x + r, y + r * 0.75);
        cairo_line_to(cr, x - r, y + r * 0.75);
        cairo_close_path(cr);
    }
}

void paintMarks(cairo_t* cr, int cycle, double size) {
    setCycleColour(cr, cycle);
    cairo_fill_preserve(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 0.05 * size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
}
