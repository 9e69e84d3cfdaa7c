#include "picture/curve_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/cycles.h"

namespace {

// A curve is a chain of cubic Bezier segments, each turning its cycle by
// an angle so small that it lies within CURVE_ERROR units of the sine.
constexpr double CURVE_ERROR = 0.2;
constexpr double LEAST_TURN = 0.25, MOST_TURN = std::numbers::pi / 4;
constexpr double CURVE_TOLERANCE = 0.3;  // in user units, cairo's 0.1 by default

// The length of the current path as cairo strokes it.
double flatLength(cairo_t* cr) {
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    double length = 0, x = 0, y = 0;
    for (int k = 0; k < flat->num_data; k += flat->data[k].header.length) {
        const cairo_path_data_t& point = flat->data[k + 1];
        if (flat->data[k].header.type == CAIRO_PATH_CLOSE_PATH) continue;
        if (flat->data[k].header.type == CAIRO_PATH_LINE_TO) length += std::hypot(point.point.x - x, point.point.y - y);
        x = point.point.x;
        y = point.point.y;
    }
    cairo_path_destroy(flat);
    return length;
}

// The angle of the cycle at day count t.
double turn(double t, double period) { return 2 * std::numbers::pi * (t / period - std::floor(t / period)); }

}  // namespace

void drawCurves(cairo_t* cr, const PlotArea& plot, CycleSelection selection, const std::vector<PictureDay>& days,
                std::size_t piece) {
    if (days.empty()) return;
    const double span = static_cast<double>(days.size()), first = days.front().count - 0.5;
    const double most = std::clamp(std::pow(384 * CURVE_ERROR / amplitude(plot), 0.25), LEAST_TURN, MOST_TURN);
    cairo_save(cr);
    // On an image, cairo's faster smoothing and a coarser flattening of the
    // curves, neither of which shows at a line's width, take half the time.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_set_tolerance(cr, CURVE_TOLERANCE);
    cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    cairo_clip(cr);
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        if (!isSelected(selection, cycle)) continue;
        const double period = CYCLES[cycle].period, speed = 2 * std::numbers::pi / period;
        const auto segments = static_cast<std::size_t>(std::ceil(span * speed / most));
        const double step = span / static_cast<double>(segments);
        const auto pointAt = [&](double u, double& x, double& y, double& slope) {
            x = dayLeft(plot, u);
            y = valueY(plot, cycleValue(first + u, period));
            slope = -amplitude(plot) * speed * std::cos(turn(first + u, period));  // dy per day
        };
        setCycleLine(cr, cycle, plot.size);
        const CycleStyle& style = CYCLE_STYLES[cycle];
        const double dashes[2] = {style.dashes[0] * plot.size, style.dashes[1] * plot.size};
        double x0, y0, slope0, offset = 0;
        pointAt(0, x0, y0, slope0);
        for (std::size_t s = 0; s < segments;) {
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            const std::size_t end = piece == 0 ? segments : std::min(segments, s + piece);
            for (; s < end; ++s) {
                double x1, y1, slope1;
                pointAt(static_cast<double>(s + 1) * step, x1, y1, slope1);
                const double third = step / 3;
                cairo_curve_to(cr, x0 + third * plot.dayWidth, y0 + third * slope0, x1 - third * plot.dayWidth,
                               y1 - third * slope1, x1, y1);
                x0 = x1;
                y0 = y1;
                slope0 = slope1;
            }
            cairo_set_dash(cr, dashes, style.dashCount, offset);
            if (style.dashCount > 0 && end < segments) offset += flatLength(cr);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // A critical day's mark sits where its curve meets the zero line, on the
    // day or before the next; smaller where the days are narrow.
    const double mark = std::min(MARK_SIZE * plot.size, std::max(0.12 * plot.size, 0.8 * plot.dayWidth));
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        if (!isSelected(selection, cycle)) continue;
        const double half = CYCLES[cycle].period / 2.0;
        cairo_new_path(cr);
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (!days[i].critical[cycle]) continue;
            const double zero = std::ceil(days[i].count / half - 1e-9) * half;
            // A crossing past the last day's half is marked at the plot's
            // edge, wholly inside it.
            const double x = dayCentre(plot, i) + std::clamp(zero - days[i].count, 0.0, 1.0) * plot.dayWidth;
            addMark(cr, cycle, std::clamp(x, plot.left + mark, std::max(plot.left + mark, plot.right - mark)),
                    valueY(plot, 0), mark);
        }
        paintMarks(cr, cycle, plot.size);
    }
}
