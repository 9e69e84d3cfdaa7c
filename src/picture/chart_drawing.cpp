#include "picture/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/date_texts.h"
#include "chart/cycles.h"
#include "console/number_format.h"
#include "picture/chart_header.h"
#include "picture/curve_drawing.h"
#include "picture/plot_pen.h"

namespace {

// Lengths in text sizes.
constexpr double LEFT_LABELS = 3.4;  // room for "-100" left of the plot
constexpr double FOOTER = 3.9;       // day numbers, month names, years
constexpr double DAY_ROW = 0.3, MONTH_ROW = 1.4, YEAR_ROW = 2.65;
constexpr double GRID_WIDTH = 0.06;
constexpr double LABEL_SIZE = 0.85;  // day numbers and the marks' labels
constexpr double LABEL_PAD = 0.2;    // the white ground around a mark's label
constexpr int LABEL_ROWS = 2;        // the rows a mark's label may take

void drawWeekends(cairo_t* cr, const PlotArea& plot, const std::vector<PictureDay>& days) {
    if (plot.dayWidth < 2) return;  // narrower, the bands would be a grey haze
    cairo_set_source_rgb(cr, 0.925, 0.925, 0.925);
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (isWeekend(days[i])) {
            cairo_rectangle(cr, dayLeft(plot, static_cast<double>(i)), plot.top, plot.dayWidth, plot.bottom - plot.top);
        }
    }
    cairo_fill(cr);
}

bool startsMonth(const std::vector<PictureDay>& days, std::size_t i) {
    return i == 0 || !isSameMonth(days[i], days[i - 1]);
}
bool startsYear(const std::vector<PictureDay>& days, std::size_t i) {
    return i == 0 || days[i].year != days[i - 1].year;
}

// The left edge of the next day after i that starts a month (or a year), or
// the plot's right edge.
double nextStart(const PlotArea& plot, const std::vector<PictureDay>& days, std::size_t i, bool year) {
    for (std::size_t j = i + 1; j < days.size(); ++j) {
        if (year ? startsYear(days, j) : startsMonth(days, j)) return dayLeft(plot, static_cast<double>(j));
    }
    return plot.right;
}

// The frame, the lines at +-100 (dashed) and +-50 (dotted, lighter), the
// zero line, and their values at the left where they do not crowd.
void drawGrid(cairo_t* cr, PictureText& text, const PlotArea& plot) {
    const double size = plot.size;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, GRID_WIDTH * size);
    setGrey(cr, 0.6);
    cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    cairo_stroke(cr);
    const double dashes[2] = {0.4 * size, 0.3 * size};
    cairo_set_dash(cr, dashes, 2, 0);
    setGrey(cr, 0.45);
    for (double value : {100.0, -100.0}) addLine(cr, plot.left, valueY(plot, value), plot.right, valueY(plot, value));
    cairo_stroke(cr);
    const double dots[2] = {0.1 * size, 0.3 * size};
    cairo_set_dash(cr, dots, 2, 0);
    setGrey(cr, 0.6);
    for (double value : {50.0, -50.0}) addLine(cr, plot.left, valueY(plot, value), plot.right, valueY(plot, value));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 0.1 * size);
    setGrey(cr, 0);
    line(cr, plot.left, valueY(plot, 0), plot.right, valueY(plot, 0));
    const bool halves = valueY(plot, 0) - valueY(plot, 50) >= 1.3 * textHeight(text, size);
    const struct {
        double value;
        std::string label;
    } marks[] = {
        {100, "+100"}, {50, "+50"}, {0, "0"}, {-50, std::string(MINUS) + "50"}, {-100, std::string(MINUS) + "100"}};
    for (const auto& mark : marks) {
        if (!halves && std::fabs(mark.value) == 50) continue;
        drawText(cr, text, mark.label, plot.left - 0.3 * size, valueY(plot, mark.value) - 0.6 * size, size,
                 TextAnchor::Right);
    }
}

void drawDaysAxis(cairo_t* cr, PictureText& text, const PlotArea& plot, const std::vector<PictureDay>& days) {
    const double size = plot.size, daySize = LABEL_SIZE * size;
    const double dayRow = plot.bottom + DAY_ROW * size, monthRow = plot.bottom + MONTH_ROW * size,
                 yearRow = plot.bottom + YEAR_ROW * size;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, GRID_WIDTH * size);
    // Day numbers: every day where they fit, else every other day, every week
    // or every fortnight of the month; a tick between the days where they
    // are numbered every day or every other day.
    const double labelWidth = textWidth(text, "30", daySize) * 1.5;
    int step = 0;
    for (int candidate : {1, 2, 7, 14}) {
        if (candidate * plot.dayWidth >= labelWidth) {
            step = candidate;
            break;
        }
    }
    setGrey(cr, 0.4);
    if (step == 1 || step == 2) {
        for (std::size_t i = 1; i < days.size(); ++i) {
            const double x = dayLeft(plot, static_cast<double>(i));
            addLine(cr, x, plot.bottom, x, plot.bottom + 0.25 * size);
        }
        cairo_stroke(cr);
    }
    setGrey(cr, 0.2);
    for (std::size_t i = 0; step > 0 && i < days.size(); ++i) {
        const float day = days[i].day;
        if (day != std::floor(day) || day < 1) continue;
        const int number = static_cast<int>(day);
        if ((number - 1) % step != 0 || (step > 1 && number > 28)) continue;
        drawText(cr, text, bareNumberText(day), dayCentre(plot, i), dayRow, daySize, TextAnchor::Centre);
    }
    // Months and years: a line through the plot where each begins, and its
    // name beside it where the name fits before the next.
    setGrey(cr, 0.55);
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!startsMonth(days, i)) continue;
        const double x = dayLeft(plot, static_cast<double>(i));
        addLine(cr, x, i == 0 ? plot.bottom : plot.top, x, startsYear(days, i) ? yearRow + size : monthRow + size);
    }
    cairo_stroke(cr);
    setGrey(cr, 0);
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!startsMonth(days, i)) continue;
        const double x = dayLeft(plot, static_cast<double>(i));
        const double room = nextStart(plot, days, i, false) - x - 0.3 * size;
        for (const std::string& name : {monthNameText(days[i].month), monthAbbrevText(days[i].month)}) {
            if (textWidth(text, name, size) <= room) {
                drawText(cr, text, name, x + 0.2 * size, monthRow, size, TextAnchor::Left);
                break;
            }
        }
        if (startsYear(days, i)) {
            const std::string year = bareNumberText(days[i].year);
            if (textWidth(text, year, size, true) <= nextStart(plot, days, i, true) - x - 0.3 * size) {
                drawText(cr, text, year, x + 0.2 * size, yearRow, size, TextAnchor::Left, true);
            }
        }
    }
}

// Today and the birthdays: a line through the plot, solid for today and
// dashed for a birthday.
void drawDayLines(cairo_t* cr, const PlotArea& plot, const std::vector<PictureDay>& days) {
    const double size = plot.size;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const double x = dayCentre(plot, i);
        if (days[i].birthday) {
            const double dashes[2] = {0.3 * size, 0.2 * size};
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_set_line_width(cr, 0.1 * size);
            setGrey(cr, 0.3);
            line(cr, x, plot.top, x, plot.bottom);
        }
        if (days[i].today) {
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_set_line_width(cr, 0.14 * size);
            setGrey(cr, 0);
            line(cr, x, plot.top, x, plot.bottom);
        }
    }
}

struct LabelBox {
    double left, right;
    int row;
};

// The labels of today and the birthdays, on a white ground at the plot's
// top, each as near its line as the frame allows: today's placed first,
// then the birthdays in order, each in the first row where it covers no
// other label, left out where no row is free.
void drawDayLabels(cairo_t* cr, PictureText& text, const PlotArea& plot, double frameRight,
                   const std::vector<PictureDay>& days) {
    const double size = plot.size, labelSize = LABEL_SIZE * size, pad = LABEL_PAD * size;
    const double rowHeight = textHeight(text, labelSize) + 0.15 * size;
    std::vector<std::size_t> marked;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i].today) marked.insert(marked.begin(), i);
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i].birthday && !days[i].today) marked.push_back(i);
    }
    std::vector<LabelBox> placed;
    for (std::size_t i : marked) {
        std::string label = days[i].birthday ? "birthday " + bareNumberText(days[i].age) : "";
        if (days[i].today) label = label.empty() ? "today" : "today, " + label;
        const double width = textWidth(text, label, labelSize, days[i].today) + 2 * pad;
        LabelBox box{dayCentre(plot, i) - width / 2, 0, 0};
        box.left = std::max(plot.left, std::min(box.left, frameRight - width));
        box.right = box.left + width;
        while (box.row < LABEL_ROWS && std::any_of(placed.begin(), placed.end(), [&](const LabelBox& other) {
                   return other.row == box.row && other.left < box.right + pad && box.left < other.right + pad;
               })) {
            ++box.row;
        }
        const double top = plot.top + 0.1 * size + box.row * rowHeight;
        if (box.row == LABEL_ROWS || top + rowHeight > plot.bottom) continue;
        placed.push_back(box);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, box.left, top, width, rowHeight - 0.05 * size);
        cairo_fill(cr);
        setGrey(cr, 0);
        drawText(cr, text, label, (box.left + box.right) / 2, top, labelSize, TextAnchor::Centre, days[i].today);
    }
}

}  // namespace

double imageTextSize(double width, double height) { return std::clamp(std::min(width, height) / 46, 9.0, 28.0); }

void drawChartFrame(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection,
                    const std::vector<PictureDay>& days) {
    const double size = frame.textSize;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PlotArea plot;
    plot.size = size;
    const double margin = frame.margin;
    plot.left = margin + LEFT_LABELS * size;
    plot.top = margin + drawHeader(cr, text, frame, selection);
    plot.bottom = frame.height - margin - FOOTER * size;
    const std::size_t slots = frame.daySlots > 0 ? frame.daySlots : days.size();
    plot.dayWidth = slots == 0 ? 0 : (frame.width - margin - plot.left) / static_cast<double>(slots);
    // The plot ends with the chart's last day, on a page with fewer days
    // than its slots too.
    plot.right = plot.left + plot.dayWidth * static_cast<double>(days.size());

    drawWeekends(cr, plot, days);
    drawGrid(cr, text, plot);
    drawDaysAxis(cr, text, plot, days);
    drawDayLines(cr, plot, days);
    drawCurves(cr, plot, selection, days, frame.curvePiece);
    drawDayLabels(cr, text, plot, frame.width - margin, days);
}
