#include "picture/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/date_texts.h"
#include "chart/cycles.h"
#include "console/number_format.h"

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

// Lengths in text sizes.
constexpr double LEFT_LABELS = 3.4;   // room for "-100" left of the plot
constexpr double HEADER = 3.8;        // title, subtitle and legend
constexpr double LEGEND_LINE = 1.45;  // each further line of the legend
constexpr double FOOTER = 3.9;        // day numbers, month names, years
constexpr double DAY_ROW = 0.3, MONTH_ROW = 1.4, YEAR_ROW = 2.65;
constexpr double HEADROOM = 1.1;  // the plot's half height over 100
constexpr double CURVE_WIDTH = 0.17;
constexpr double DOTTED_WIDTH = 0.24;  // dotted lines a little wider, so that their dots show
constexpr double MARK_SIZE = 0.3;
constexpr double GRID_WIDTH = 0.06;
constexpr double LEGEND_SAMPLE = 2.4;
constexpr double LEGEND_MARK = 0.9;  // a mark's room in the critical day's entry
constexpr double LEGEND_PAD = 0.4;
constexpr double LEGEND_GAP = 1.2;
constexpr double TITLE_SIZE = 1.35;
constexpr double LABEL_SIZE = 0.85;  // day numbers and the marks' labels
constexpr double LABEL_PAD = 0.2;    // the white ground around a mark's label
constexpr int LABEL_ROWS = 2;        // the rows a mark's label may take
// A curve is a chain of cubic Bezier segments, each turning its cycle by
// an angle so small that it lies within CURVE_ERROR units of the sine.
constexpr double CURVE_ERROR = 0.2;
constexpr double LEAST_TURN = 0.25, MOST_TURN = std::numbers::pi / 4;
constexpr double CURVE_TOLERANCE = 0.3;  // in user units, cairo's 0.1 by default

constexpr const char* MINUS = "\u2212";

struct PlotArea {
    double left, right, top, bottom;
    double dayWidth;
    double size;  // the text size
};

double dayLeft(const PlotArea& plot, double index) { return plot.left + index * plot.dayWidth; }
double dayCentre(const PlotArea& plot, std::size_t index) {
    return dayLeft(plot, static_cast<double>(index)) + plot.dayWidth / 2;
}
// Half the plot's height is 100 and a little more.
double amplitude(const PlotArea& plot) { return (plot.bottom - plot.top) / 2 / HEADROOM; }
double valueY(const PlotArea& plot, double value) {
    return (plot.top + plot.bottom) / 2 - value / 100 * amplitude(plot);
}

void setGrey(cairo_t* cr, double grey) { cairo_set_source_rgb(cr, grey, grey, grey); }
// A part of the cycle's colour, from 0 to 1 in thousandths.
double colourPart(int cycle, int shift) {
    return std::round(static_cast<double>((CYCLES[cycle].colour >> shift) & 0xFF) / 255 * 1000) / 1000;
}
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

// The critical-day mark of each cycle, a circle, a square or a triangle,
// added to the path.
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

// The marks on the path, filled in the cycle's colour and outlined in black.
void paintMarks(cairo_t* cr, int cycle, double size) {
    setCycleColour(cr, cycle);
    cairo_fill_preserve(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 0.05 * size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
}

// A percent rounded to a whole one, with a minus sign below zero.
std::string percentText(double value) {
    const long whole = std::lround(value);
    return (whole < 0 ? std::string(MINUS) : std::string()) + std::to_string(std::labs(whole)) + " %";
}

// The legend's entries: a line sample and label for each selected cycle,
// then the critical days' marks.
constexpr int CRITICAL_ENTRY = CYCLE_COUNT;
constexpr const char* CRITICAL_LABEL = "critical day";

std::string entryLabel(const PictureFrame& frame, int entry) {
    return entry == CRITICAL_ENTRY ? CRITICAL_LABEL : legendLabel(frame, entry);
}
int selectedCount(CycleSelection selection) {
    int count = 0;
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) count += isSelected(selection, cycle) ? 1 : 0;
    return count;
}
double sampleWidth(CycleSelection selection, int entry) {
    return entry == CRITICAL_ENTRY ? LEGEND_MARK * selectedCount(selection) : LEGEND_SAMPLE;
}
bool isEntry(CycleSelection selection, int entry) { return entry == CRITICAL_ENTRY || isSelected(selection, entry); }
double entryWidth(PictureText& text, const PictureFrame& frame, CycleSelection selection, int entry, double size) {
    return (sampleWidth(selection, entry) + LEGEND_PAD) * size + textWidth(text, entryLabel(frame, entry), size);
}

void drawEntry(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection, int entry, double x,
               double y, double size) {
    const double middle = y + 0.6 * size;
    if (entry == CRITICAL_ENTRY) {
        double at = x + LEGEND_MARK * size / 2;
        for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
            if (!isSelected(selection, cycle)) continue;
            cairo_new_path(cr);
            addMark(cr, cycle, at, middle, MARK_SIZE * size);
            paintMarks(cr, cycle, size);
            at += LEGEND_MARK * size;
        }
    } else {
        setCycleLine(cr, entry, size);
        line(cr, x, middle, x + LEGEND_SAMPLE * size, middle);
    }
    setGrey(cr, 0);
    drawText(cr, text, entryLabel(frame, entry), x + (sampleWidth(selection, entry) + LEGEND_PAD) * size, y, size,
             TextAnchor::Left);
}

// Title, subtitle and legend: the legend beside the subtitle where it fits,
// else on lines of its own below it, as many entries a line as fit; a text
// too wide for the frame is set smaller. Returns the height they take
// below the margin.
double drawHeader(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection) {
    const double size = frame.textSize, margin = frame.margin, room = frame.width - 2 * margin;
    const auto fitted = [&](double width, double wanted) { return width > room ? wanted * room / width : wanted; };
    setGrey(cr, 0);
    const double titleSize = fitted(textWidth(text, frame.title, TITLE_SIZE * size, true), TITLE_SIZE * size);
    drawText(cr, text, frame.title, margin, margin, titleSize, TextAnchor::Left, true);
    const double secondLine = margin + 1.9 * size;
    const double subtitleSize = fitted(textWidth(text, frame.subtitle, size), size);
    drawText(cr, text, frame.subtitle, margin, secondLine, subtitleSize, TextAnchor::Left);

    double widths[CYCLE_COUNT + 1] = {};
    double legend = 0;
    for (int entry = 0; entry <= CRITICAL_ENTRY; ++entry) {
        if (!isEntry(selection, entry)) continue;
        widths[entry] = entryWidth(text, frame, selection, entry, size);
        legend += (legend > 0 ? LEGEND_GAP * size : 0) + widths[entry];
    }
    if (textWidth(text, frame.subtitle, subtitleSize) + LEGEND_GAP * size + legend <= room) {
        double x = frame.width - margin - legend;
        for (int entry = 0; entry <= CRITICAL_ENTRY; ++entry) {
            if (!isEntry(selection, entry)) continue;
            drawEntry(cr, text, frame, selection, entry, x, secondLine, size);
            x += widths[entry] + LEGEND_GAP * size;
        }
        return HEADER * size;
    }
    int lines = 1;
    double x = margin;
    for (int entry = 0; entry <= CRITICAL_ENTRY; ++entry) {
        if (!isEntry(selection, entry)) continue;
        if (x > margin && x + widths[entry] > margin + room) {
            ++lines;
            x = margin;
        }
        const double entrySize = fitted(widths[entry], size);
        drawEntry(cr, text, frame, selection, entry, x, secondLine + lines * LEGEND_LINE * size, entrySize);
        x += widths[entry] * entrySize / size + LEGEND_GAP * size;
    }
    return (HEADER + lines * LEGEND_LINE) * size;
}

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

// Each curve runs across its days' whole width, from half a day before the
// first to half a day after the last, as Bezier segments whose ends lie on
// the sine and whose control points follow its slope there; stroked
// piece by piece where the frame says so (a long dashed path stroked at once
// takes cairo far more memory than the image), the dashes going on from
// piece to piece.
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

}  // namespace

double imageTextSize(double width, double height) { return std::clamp(std::min(width, height) / 46, 9.0, 28.0); }

std::string legendLabel(const PictureFrame& frame, int cycle) {
    const Cycle& named = CYCLES[cycle];
    std::string label = std::string(named.name) + " (" + bareNumberText(named.period) + " days)";
    if (!frame.spansToday) return label;
    const double today = frame.today.value[cycle];
    const double tomorrow = cycleValue(frame.today.count + 1, named.period);
    return label + ": " + percentText(today) + (tomorrow > today ? ", rising" : ", falling");
}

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
