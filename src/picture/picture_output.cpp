#include "picture/picture_output.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "calendar/chart_span.h"
#include "picture/chart_drawing.h"
#include "picture/chart_header.h"
#include "picture/paper_size.h"
#include "picture/picture_days.h"
#include "picture/picture_text.h"
#include "picture/png_output.h"

namespace {

constexpr double PAGE_MARGIN = 36;    // half an inch, clear of what printers cannot reach
constexpr double PAGE_TEXT_SIZE = 9;  // points
// The curve segments a PNG strokes at a time: cairo's memory for a stroke
// grows with its path (a long dashed one takes more than the image), and
// its time with the area the stroke spans.
constexpr std::size_t PNG_CURVE_PIECE = 4;
// The most bytes of a PNG drawn at a time; a picture of more is drawn in
// strips of this size.
constexpr std::size_t PNG_STRIP_BYTES = std::size_t{16} << 20;

// The closure cairo hands back to writeStream. It must outlive the surface, since finishing the
// surface can still write.
struct StreamSink {
    const PictureRequest* request;
    int error = 0;
};

int writeSink(StreamSink& sink, const unsigned char* data, std::size_t length) {
    if (sink.error == 0) sink.error = sink.request->write(sink.request->writeContext, data, length);
    return sink.error;
}

cairo_status_t writeStream(void* closure, const unsigned char* data, unsigned int length) {
    return writeSink(*static_cast<StreamSink*>(closure), data, length) == 0 ? CAIRO_STATUS_SUCCESS
                                                                            : CAIRO_STATUS_WRITE_ERROR;
}

// cairo's SVG, kept whole so that the texts can join it.
cairo_status_t keepStream(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The chart's first and last dates.
std::string spanText(const PictureDay& first, const ProgramState& state) {
    const ChartDate end =
        spanEndDate(state.calendar, state.startMonth, state.startDay, state.startYear, state.daysToDisplay);
    return titleDateText(first.month, first.day, first.year) + " to " + titleDateText(end.month, end.day, end.year);
}

std::string birthLine(const ProgramState& state) {
    return "Born " + titleDateText(state.birthMonth, state.birthDay, state.birthYear);
}

void setOutcome(PictureOutcome& outcome, const StreamSink& sink, cairo_status_t status) {
    outcome = PictureOutcome{};
    // The write error is tested first, because a failed write also puts cairo in an error status
    // and the errno would be lost behind its general text.
    if (sink.error != 0) {
        outcome.status = PICTURE_WRITE_FAILED;
        outcome.error = sink.error;
    } else if (status != CAIRO_STATUS_SUCCESS) {
        outcome.status = PICTURE_FAILED;
        std::snprintf(outcome.text, sizeof outcome.text, "cannot draw the picture: %s", cairo_status_to_string(status));
    }
}

void setToday(PictureFrame& frame, const std::vector<PictureDay>& days) {
    if (const PictureDay* today = findToday(days)) {
        frame.spansToday = true;
        frame.today = *today;
    }
}

// What the SVG's <desc> says: the cycles, whose, over which days, and how
// the curves are made.
std::string svgDescription(const PictureFrame& frame, const ProgramState& state, const std::vector<PictureDay>& days) {
    std::string cycles;
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        if (isSelected(state.selection, cycle)) cycles += (cycles.empty() ? "" : "; ") + legendLabel(frame, cycle);
    }
    const std::string span = days.empty() ? "no days"
                                          : std::to_string(days.size()) + (days.size() == 1 ? " day" : " days") +
                                                " from " + spanText(days.front(), state);
    return "Biorhythm curves of a person " + birthLine(state).replace(0, 4, "born") + ", " + span +
           ", each cycle's value 100 sin(2 pi t / P) for t the days since birth and P its period: " + cycles +
           ". Weekends are shaded; today and the birthdays are marked by vertical lines, the critical days on the "
           "zero line.";
}

// cairo's SVG with a <title> and <desc> after its opening tag and the texts,
// in the family named, before its end.
std::string joinSvg(const std::string& drawn, const std::string& texts, const std::string& title,
                    const std::string& description) {
    const std::size_t open = drawn.find("<svg");
    const std::size_t head = open == std::string::npos ? std::string::npos : drawn.find('>', open);
    const std::size_t end = drawn.rfind("</svg>");
    if (head == std::string::npos || end == std::string::npos || end < head) return drawn;
    std::string svg = drawn.substr(0, head + 1);
    svg += "\n<title>";
    appendXmlText(svg, title);
    svg += "</title>\n<desc>";
    appendXmlText(svg, description);
    svg += "</desc>\n";
    svg.append(drawn, head + 1, end - head - 1);
    svg += "<g font-family=\"";
    svg += SVG_FONT_FAMILY;
    svg += "\">\n";
    svg += texts;
    svg += "</g>\n";
    svg.append(drawn, end, std::string::npos);
    return svg;
}

// A PNG drawn a strip of rows at a time into one image surface of a strip's
// height, each strip the whole frame moved up by the strip's top (cairo
// draws only what falls on the surface), and written out before the next:
// a large picture takes a strip's memory, not its own.
struct PngStrips {
    const PictureFrame* frame;
    CycleSelection selection;
    const std::vector<PictureDay>* days;
    PictureText text;
    cairo_surface_t* surface = nullptr;
    int top = 0, rows = 0;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
};

const std::uint32_t* pngRow(void* context, int y) {
    PngStrips& strips = *static_cast<PngStrips*>(context);
    if (y >= strips.top + strips.rows || y < strips.top) {
        strips.top = y;
        cairo_t* cr = cairo_create(strips.surface);
        cairo_translate(cr, 0, -y);
        if (strips.text.layout == nullptr) strips.text = openPictureText(cr);
        drawChartFrame(cr, strips.text, *strips.frame, strips.selection, *strips.days);
        strips.status = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_flush(strips.surface);
    }
    if (strips.status != CAIRO_STATUS_SUCCESS) return nullptr;
    const unsigned char* pixels = cairo_image_surface_get_data(strips.surface);
    return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y - strips.top) *
                                                               cairo_image_surface_get_stride(strips.surface));
}

cairo_status_t drawPng(const PictureRequest& request, const PictureFrame& frame, CycleSelection selection,
                       const std::vector<PictureDay>& days, StreamSink& sink) {
    PngStrips strips{&frame, selection, &days, PictureText{}};
    const std::size_t rowBytes = static_cast<std::size_t>(request.width) * 4;
    strips.rows = static_cast<int>(std::clamp<std::size_t>(PNG_STRIP_BYTES / rowBytes, 1, request.height));
    strips.top = -strips.rows;  // no strip drawn yet
    strips.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, request.width, strips.rows);
    cairo_status_t status = cairo_surface_status(strips.surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = writePngImage(request.width, request.height, pngRow, &strips, writeStream, &sink);
    }
    if (strips.status != CAIRO_STATUS_SUCCESS) status = strips.status;
    closePictureText(strips.text);
    cairo_surface_destroy(strips.surface);
    return status;
}

// The SVG: cairo's shapes, the texts as text.
cairo_status_t drawSvg(const PictureRequest& request, const ProgramState& state, const PictureFrame& frame,
                       const std::vector<PictureDay>& days, StreamSink& sink) {
    std::string drawn, texts;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(keepStream, &drawn, request.width, request.height);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    PictureText text = openPictureText(cr, &texts);
    drawChartFrame(cr, text, frame, state.selection, days);
    closePictureText(text);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        const std::string whole = joinSvg(drawn, texts, frame.title, svgDescription(frame, state, days));
        writeSink(sink, reinterpret_cast<const unsigned char*>(whole.data()), whole.size());
    }
    return status;
}

// The SVG or the PNG: every day in one frame.
void drawImage(const PictureRequest& request, ProgramState& state, StreamSink& sink, PictureOutcome& outcome) {
    std::vector<PictureDay> days;
    days.reserve(chartLineCount(state.daysToDisplay));
    walkPictureDays(state, request, [&](const PictureDay& day) { days.push_back(day); });
    PictureFrame frame;
    frame.width = request.width;
    frame.height = request.height;
    frame.textSize = imageTextSize(frame.width, frame.height);
    frame.margin = frame.textSize;
    frame.title = days.empty() ? "Biorhythm chart" : "Biorhythm chart, " + spanText(days.front(), state);
    frame.subtitle = birthLine(state);
    setToday(frame, days);
    const bool svg = request.format == PICTURE_SVG;
    frame.curvePiece = svg ? 0 : PNG_CURVE_PIECE;
    const cairo_status_t status =
        svg ? drawSvg(request, state, frame, days, sink) : drawPng(request, frame, state.selection, days, sink);
    setOutcome(outcome, sink, status);
}

// The pages a PDF of the request has (a month each), its span, and today
// where the chart spans it, from a walk of its own through the days.
std::size_t countPages(const PictureRequest& request, PictureFrame& frame, std::string& span) {
    const auto state = std::make_unique<ProgramState>();
    startPictureDays(*state, request);
    std::size_t pages = 0;
    walkPages(*state, request, [&](const std::vector<PictureDay>& days) {
        if (pages++ == 0) span = spanText(days.front(), *state);
        if (!frame.spansToday) setToday(frame, days);
    });
    return pages;
}

// The PDF: a page a calendar month, each drawn and finished before the
// next, so that memory stays the same however many pages there are. Every
// page has room for a whole month of days at the same scale, and its plot
// ends with its own last day.
void drawPages(const PictureRequest& request, ProgramState& state, StreamSink& sink, PictureOutcome& outcome) {
    const PaperSize paper = systemPaperSize();
    PictureFrame frame;
    frame.width = std::max(paper.width, paper.height);
    frame.height = std::min(paper.width, paper.height);
    frame.textSize = PAGE_TEXT_SIZE;
    frame.margin = PAGE_MARGIN;
    frame.daySlots = PAGE_DAYS;
    std::string span;
    const std::size_t pages = std::max<std::size_t>(1, countPages(request, frame, span));

    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(writeStream, &sink, frame.width, frame.height);
    const std::string title = span.empty() ? "Biorhythm chart" : "Biorhythm chart, " + span;
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tripulsarium");
    cairo_t* cr = cairo_create(surface);
    PictureText text = openPictureText(cr);
    std::size_t page = 0;
    const auto drawPage = [&](const std::vector<PictureDay>& days) {
        ++page;
        if (sink.error != 0) return;  // the walk goes on to its end, drawing nothing more
        frame.title = days.empty() ? "Biorhythm chart"
                                   : "Biorhythm chart, " + titleMonthText(days.front().month, days.front().year);
        frame.subtitle = birthLine(state) + "   \u00b7   " + span + "   \u00b7   page " + std::to_string(page) +
                         " of " + std::to_string(pages);
        drawChartFrame(cr, text, frame, state.selection, days);
        cairo_show_page(cr);
    };
    walkPages(state, request, drawPage);
    if (page == 0) drawPage(std::vector<PictureDay>{});
    closePictureText(text);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    setOutcome(outcome, sink, status);
}

}  // namespace

void drawPicture(const PictureRequest& request, PictureOutcome& outcome) {
    // Before the first byte is written.
    const std::string missing = missingFontText();
    if (!missing.empty()) {
        outcome = PictureOutcome{};
        outcome.status = PICTURE_FAILED;
        std::snprintf(outcome.text, sizeof outcome.text, "%s", missing.c_str());
        return;
    }
    const auto state = std::make_unique<ProgramState>();
    startPictureDays(*state, request);
    StreamSink sink{&request};
    if (request.format == PICTURE_PDF) {
        drawPages(request, *state, sink, outcome);
    } else {
        drawImage(request, *state, sink, outcome);
    }
}
