#include "picture/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/date_texts.h"
#include "chart/cycles.h"
#include "console/number_format.h"

// clang-format off
// Okabe and Ito's palette: vermillion, bluish green and blue stay apart for
// every common kind of colour blindness; solid, dashed and dotted lines keep
// them apart on a black and white print.
const CycleStyle CYCLE_STYLES[CYCLE_COUNT] = {
    {0.835, 0.369, 0.000, {0, 0}, 0},
    {0.000, 0.620, 0.451, {0.9, 0.45}, 2},
    {0.000, 0.447, 0.698, {0.01, 0.42}, 2},
};
// clang-format on

namespace {

// Lengths in text sizes.
constexpr double LEFT_LABELS = 3.4;   // room for "-100" left of the plot
constexpr double HEADER = 3.7;        // title, subtitle and legend, the marks' labels
constexpr double FOOTER = 3.6;        // day numbers, month names, years
constexpr double HEADROOM = 1.1;      // the plot's half height over 100
constexpr double CURVE_WIDTH = 0.17;  // dotted lines a little wider, so that their dots show
constexpr double DOTTED_WIDTH = 0.24;
constexpr double MARK_SIZE = 0.3;
constexpr double GRID_WIDTH = 0.06;
constexpr double SAMPLE_SPACING = 0.15;  // the curves' points lie this far apart at most
constexpr int MOST_SAMPLES_A_DAY = 24;
constexpr double LEGEND_SAMPLE = 2.4;
constexpr double LEGEND_PAD = 0.4;
constexpr double LEGEND_GAP = 1.2;
constexpr double TITLE_SIZE = 1.35;

constexpr const char* MINUS = "\u2212";

struct PlotArea {
    double left, right, top, bottom;
    double dayWidth;
    double size;  // the text size
};

double dayLeft(const PlotArea& plot, std::size_t index) {
    return plot.left + static_cast<double>(index) * plot.dayWidth;
}
double dayCentre(const PlotArea& plot, std::size_t index) { return dayLeft(plot, index) + plot.dayWidth / 2; }
double valueY(const PlotArea& plot, double value) {
    const double middle = (plot.top + plot.bottom) / 2;
    return middle - value / 100 * (plot.bottom - plot.top) / 2 / HEADROOM;
}

void setGrey(cairo_t* cr, double grey) { cairo_set_source_rgb(cr, grey, grey, grey); }

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void setCycleLine(cairo_t* cr, int cycle, double size) {
    const CycleStyle& style = CYCLE_STYLES[cycle];
    cairo_set_source_rgb(cr, style.red, style.green, style.blue);
    const bool dotted = style.dashCount > 0 && style.dashes[0] < 0.1;
    cairo_set_line_width(cr, (dotted ? DOTTED_WIDTH : CURVE_WIDTH) * size);
    cairo_set_line_cap(cr, dotted ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double dashes[2] = {style.dashes[0] * size, style.dashes[1] * size};
    cairo_set_dash(cr, dashes, style.dashCount, 0);
}

// The critical-day mark of each cycle: a circle, a square or a triangle.
void drawMark(cairo_t* cr, int cycle, double x, double y, double size, double r) {
    const CycleStyle& style = CYCLE_STYLES[cycle];
    cairo_new_path(cr);
    if (cycle == 0) {
        cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    } else if (cycle == 1) {
        cairo_rectangle(cr, x - r * 0.9, y - r * 0.9, r * 1.8, r * 1.8);
    } else {
        cairo_move_to(cr, x, y - r * 1.15);
        cairo_line_to(cr, x + r, y + r * 0.75);
        cairo_line_to(cr, x - r, y + r * 0.75);
        cairo_close_path(cr);
    }
    cairo_set_source_rgb(cr, style.red, style.green, style.blue);
    cairo_fill_preserve(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 0.05 * size);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
}

std::string legendLabel(int cycle) {
    return std::string(CYCLES[cycle].name) + " (" + bareNumberText(CYCLES[cycle].period) + " days)";
}

// The legend's width at the text size.
double legendWidth(PictureText& text, CycleSelection selection, double size) {
    double total = 0;
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        if (!isSelected(selection, cycle)) continue;
        if (total > 0) total += LEGEND_GAP * size;
        total += (LEGEND_SAMPLE + LEGEND_PAD) * size + textWidth(text, legendLabel(cycle), size);
    }
    return total;
}

// The legend with its right end at right.
void drawLegend(cairo_t* cr, PictureText& text, CycleSelection selection, double right, double y, double size) {
    double x = right - legendWidth(text, selection, size);
    const double middle = y + 0.6 * size;
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        if (!isSelected(selection, cycle)) continue;
        setCycleLine(cr, cycle, size);
        line(cr, x, middle, x + LEGEND_SAMPLE * size, middle);
        drawMark(cr, cycle, x + LEGEND_SAMPLE * size / 2, middle, size, MARK_SIZE * size);
        x += (LEGEND_SAMPLE + LEGEND_PAD) * size;
        setGrey(cr, 0);
        drawText(cr, text, legendLabel(cycle), x, y, size, TextAnchor::Left);
        x += textWidth(text, legendLabel(cycle), size) + LEGEND_GAP * size;
    }
}

// Title, subtitle and legend; the legend goes on a line of its own where it
// does not fit beside the subtitle, and a text too wide for the frame is set
// smaller. Returns the height they take below the margin.
double drawHeader(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection) {
    const double size = frame.textSize, margin = frame.margin, room = frame.width - 2 * margin;
    const auto fitted = [&](const std::string& words, double wanted, bool bold) {
        const double width = textWidth(text, words, wanted, bold);
        return width > room ? wanted * room / width : wanted;
    };
    setGrey(cr, 0);
    drawText(cr, text, frame.title, margin, margin, fitted(frame.title, TITLE_SIZE * size, true), TextAnchor::Left,
             true);
    const double secondLine = margin + 1.9 * size;
    const double subtitleSize = fitted(frame.subtitle, size, false);
    drawText(cr, text, frame.subtitle, margin, secondLine, subtitleSize, TextAnchor::Left);
    const double legend = legendWidth(text, selection, size);
    if (textWidth(text, frame.subtitle, subtitleSize) + LEGEND_GAP * size + legend <= room) {
        drawLegend(cr, text, selection, frame.width - margin, secondLine, size);
        return HEADER * size;
    }
    const double legendSize = legend > room ? size * room / legend : size;
    drawLegend(cr, text, selection, frame.width - margin, secondLine + 1.4 * size, legendSize);
    return (HEADER + 1.4) * size;
}

void drawWeekends(cairo_t* cr, const PlotArea& plot, const std::vector<PictureDay>& days) {
    if (plot.dayWidth < 2) return;  // narrower, the bands would be a grey haze
    cairo_set_source_rgb(cr, 0.925, 0.925, 0.925);
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (isWeekend(days[i])) cairo_rectangle(cr, dayLeft(plot, i), plot.top, plot.dayWidth, plot.bottom - plot.top);
    }
    cairo_fill(cr);
}

bool startsMonth(const std::vector<PictureDay>& days, std::size_t i) {
    return i == 0 || days[i].month != days[i - 1].month || days[i].year != days[i - 1].year;
}
bool startsYear(const std::vector<PictureDay>& days, std::size_t i) {
    return i == 0 || days[i].year != days[i - 1].year;
}

// The left edge of the next day after i that starts a month (or a year), or
// the plot's right edge.
double nextStart(const PlotArea& plot, const std::vector<PictureDay>& days, std::size_t i, bool year) {
    for (std::size_t j = i + 1; j < days.size(); ++j) {
        if (year ? startsYear(days, j) : startsMonth(days, j)) return dayLeft(plot, j);
    }
    return plot.right;
}

void drawGrid(cairo_t* cr, PictureText& text, const PlotArea& plot) {
    const double size = plot.size;
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, GRID_WIDTH * size);
    setGrey(cr, 0.6);
    cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    cairo_stroke(cr);
    // +100 and -100, dashed; the zero line, solid and dark.
    const double dashes[2] = {0.4 * size, 0.3 * size};
    cairo_set_dash(cr, dashes, 2, 0);
    setGrey(cr, 0.45);
    for (double value : {100.0, -100.0}) line(cr, plot.left, valueY(plot, value), plot.right, valueY(plot, value));
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 0.1 * size);
    setGrey(cr, 0);
    line(cr, plot.left, valueY(plot, 0), plot.right, valueY(plot, 0));
    const struct {
        double value;
        std::string label;
    } marks[] = {{100, "+100"}, {0, "0"}, {-100, std::string(MINUS) + "100"}};
    for (const auto& mark : marks) {
        drawText(cr, text, mark.label, plot.left - 0.3 * size, valueY(plot, mark.value) - 0.6 * size, size,
                 TextAnchor::Right);
    }
}

void drawDaysAxis(cairo_t* cr, PictureText& text, const PlotArea& plot, const std::vector<PictureDay>& days) {
    const double size = plot.size, daySize = 0.85 * size;
    const double dayRow = plot.bottom + 0.3 * size, monthRow = plot.bottom + 1.35 * size,
                 yearRow = plot.bottom + 2.4 * size;
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, GRID_WIDTH * size);
    setGrey(cr, 0.4);
    if (plot.dayWidth >= 3) {
        for (std::size_t i = 1; i < days.size(); ++i) {
            line(cr, dayLeft(plot, i), plot.bottom, dayLeft(plot, i), plot.bottom + 0.25 * size);
        }
    }
    // Day numbers: every day where they fit, else every other day, every week
    // or every fortnight of the month.
    const double labelWidth = textWidth(text, "30", daySize) * 1.5;
    int step = 0;
    for (int candidate : {1, 2, 7, 14}) {
        if (candidate * plot.dayWidth >= labelWidth) {
            step = candidate;
            break;
        }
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
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!startsMonth(days, i)) continue;
        const double x = dayLeft(plot, i);
        setGrey(cr, 0.55);
        cairo_set_line_width(cr, GRID_WIDTH * size);
        line(cr, x, i == 0 ? plot.bottom : plot.top, x, startsYear(days, i) ? yearRow + size : monthRow + size);
        setGrey(cr, 0);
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

// Today and the birthdays: a line through the plot, labelled above it.
void drawDayMarks(cairo_t* cr, PictureText& text, const PlotArea& plot, const std::vector<PictureDay>& days) {
    const double size = plot.size;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!days[i].birthday && !days[i].today) continue;
        const double x = dayCentre(plot, i);
        std::string label;
        if (days[i].birthday) {
            const double dashes[2] = {0.3 * size, 0.2 * size};
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_set_line_width(cr, 0.1 * size);
            setGrey(cr, 0.3);
            line(cr, x, plot.top, x, plot.bottom);
            label = "birthday " + bareNumberText(days[i].age);
        }
        if (days[i].today) {
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_set_line_width(cr, 0.14 * size);
            setGrey(cr, 0);
            line(cr, x, plot.top, x, plot.bottom);
            label = label.empty() ? "today" : "today, " + label;
        }
        // On a white ground at the plot's top, clear of the lines.
        const double labelSize = 0.85 * size, width = textWidth(text, label, labelSize, days[i].today);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, x - width / 2 - 0.2 * size, plot.top + 0.1 * size, width + 0.4 * size, 1.2 * labelSize);
        cairo_fill(cr);
        setGrey(cr, 0);
        drawText(cr, text, label, x, plot.top + 0.1 * size, labelSize, TextAnchor::Centre, days[i].today);
    }
}

// Each curve runs across its days' whole width, from half a day before the
// first to half a day after the last, an even number of points a day so
// that one falls on each day itself.
void drawCurves(cairo_t* cr, const PlotArea& plot, CycleSelection selection, const std::vector<PictureDay>& days) {
    if (days.empty()) return;
    const int wanted = static_cast<int>(std::ceil(plot.dayWidth / (SAMPLE_SPACING * plot.size)));
    const int samples = 2 * std::clamp((wanted + 1) / 2, 1, MOST_SAMPLES_A_DAY / 2);
    cairo_save(cr);
    cairo_rectangle(cr, plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    cairo_clip(cr);
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        if (!isSelected(selection, cycle)) continue;
        const double period = CYCLES[cycle].period;
        cairo_new_path(cr);
        for (std::size_t i = 0; i < days.size(); ++i) {
            const int points = i + 1 < days.size() ? samples : samples + 1;
            for (int j = 0; j < points; ++j) {
                const double part = static_cast<double>(j) / samples - 0.5;
                const double value = 2 * j == samples ? days[i].value[cycle] : cycleValue(days[i].count + part, period);
                const double x = dayCentre(plot, i) + part * plot.dayWidth, y = valueY(plot, value);
                if (i == 0 && j == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
        }
        setCycleLine(cr, cycle, plot.size);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // A critical day's mark sits where its curve meets the zero line, on the
    // day or before the next; smaller where the days are narrow.
    const double mark = std::min(MARK_SIZE * plot.size, std::max(0.12 * plot.size, 0.8 * plot.dayWidth));
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        if (!isSelected(selection, cycle)) continue;
        const double half = CYCLES[cycle].period / 2.0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (!days[i].critical[cycle]) continue;
            const double zero = std::ceil(days[i].count / half - 1e-9) * half;
            // A crossing past the last day's half is marked at the plot's edge.
            const double x = dayCentre(plot, i) + std::clamp(zero - days[i].count, 0.0, 1.0) * plot.dayWidth;
            drawMark(cr, cycle, std::min(x, plot.right), valueY(plot, 0), plot.size, mark);
        }
    }
}

}  // namespace

double imageTextSize(double width, double height) { return std::clamp(std::min(width, height) / 46, 9.0, 28.0); }

double plotWidth(const PictureFrame& frame) { return frame.width - 2 * frame.margin - LEFT_LABELS * frame.textSize; }

void drawChartFrame(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection,
                    const std::vector<PictureDay>& days) {
    const double size = frame.textSize;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PlotArea plot;
    plot.size = size;
    const double margin = frame.margin;
    plot.left = margin + LEFT_LABELS * size;
    plot.right = frame.width - margin;
    plot.top = margin + drawHeader(cr, text, frame, selection);
    plot.bottom = frame.height - margin - FOOTER * size;
    const std::size_t slots = frame.daySlots > 0 ? frame.daySlots : days.size();
    plot.dayWidth = slots == 0 ? 0 : plotWidth(frame) / static_cast<double>(slots);
    plot.right = plot.left + plot.dayWidth * static_cast<double>(days.size());

    drawWeekends(cr, plot, days);
    drawGrid(cr, text, plot);
    drawDaysAxis(cr, text, plot, days);
    drawDayMarks(cr, text, plot, days);
    drawCurves(cr, plot, selection, days);
}
