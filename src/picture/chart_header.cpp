#include "picture/chart_header.h"

#include <cmath>

#include "chart/cycles.h"
#include "console/number_format.h"
#include "picture/plot_pen.h"

namespace {

// Lengths in text sizes.
constexpr double HEADER = 3.8;        // title, subtitle and legend
constexpr double LEGEND_LINE = 1.45;  // each further line of the legend
constexpr double LEGEND_SAMPLE = 2.4;
constexpr double LEGEND_MARK = 0.9;  // a mark's room in the critical day's entry
constexpr double LEGEND_PAD = 0.4;
constexpr double LEGEND_GAP = 1.2;
constexpr double TITLE_SIZE = 1.35;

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

}  // namespace

std::string legendLabel(const PictureFrame& frame, int cycle) {
    const Cycle& named = CYCLES[cycle];
    std::string label = std::string(named.name) + " (" + bareNumberText(named.period) + " days)";
    if (!frame.spansToday) return label;
    const double today = frame.today.value[cycle];
    const double tomorrow = cycleValue(frame.today.count + 1, named.period);
    return label + ": " + percentText(today) + (tomorrow > today ? ", rising" : ", falling");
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
