#include "picture/picture_output.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/chart_summary.h"
#include "picture/chart_drawing.h"
#include "picture/paper_size.h"
#include "picture/picture_days.h"
#include "picture/picture_text.h"
#include "picture/png_output.h"

namespace {

constexpr double PAGE_MARGIN = 36;    // half an inch, clear of what printers cannot reach
constexpr double PAGE_TEXT_SIZE = 9;  // points

struct StreamSink {
    const PictureRequest* request;
    int error = 0;
};

cairo_status_t writeStream(void* closure, const unsigned char* data, unsigned int length) {
    StreamSink& sink = *static_cast<StreamSink*>(closure);
    if (sink.error != 0) return CAIRO_STATUS_WRITE_ERROR;
    sink.error = sink.request->write(sink.request->writeContext, data, length);
    return sink.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::string chartTitle(const PictureDay& first, const ProgramState& state) {
    const ChartDate end =
        spanEndDate(state.calendar, state.startMonth, state.startDay, state.startYear, state.daysToDisplay);
    return "Biorhythm chart, " + titleDateText(first.month, first.day, first.year) + " to " +
           titleDateText(end.month, end.day, end.year);
}

std::string birthLine(const ProgramState& state) {
    return "Born " + titleDateText(state.birthMonth, state.birthDay, state.birthYear);
}

void setOutcome(PictureOutcome& outcome, const StreamSink& sink, cairo_status_t status) {
    outcome = PictureOutcome{};
    if (sink.error != 0) {
        outcome.status = PICTURE_WRITE_FAILED;
        outcome.error = sink.error;
    } else if (status != CAIRO_STATUS_SUCCESS) {
        outcome.status = PICTURE_FAILED;
        std::snprintf(outcome.text, sizeof outcome.text, "cannot draw the picture: %s", cairo_status_to_string(status));
    }
}

// The SVG or the PNG: every day in one frame.
void drawImage(const PictureRequest& request, ProgramState& state, StreamSink& sink, PictureOutcome& outcome) {
    const double width = request.width, height = request.height;
    std::vector<PictureDay> days;
    nextPictureDays(state, request, pictureDayCount(state), days);
    PictureFrame frame;
    frame.width = width;
    frame.height = height;
    frame.textSize = imageTextSize(width, height);
    frame.margin = frame.textSize;
    if (!days.empty()) frame.title = chartTitle(days.front(), state);
    frame.subtitle = birthLine(state);

    cairo_surface_t* surface = nullptr;
    if (request.format == PICTURE_SVG) {
        surface = cairo_svg_surface_create_for_stream(writeStream, &sink, width, height);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    } else {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, request.width, request.height);
    }
    cairo_t* cr = cairo_create(surface);
    PictureText text = openPictureText(cr);
    drawChartFrame(cr, text, frame, state.selection, days);
    closePictureText(text);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && request.format == PICTURE_PNG) {
        status = writePngImage(surface, writeStream, &sink);
    }
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    setOutcome(outcome, sink, status);
}

// The PDF: each page drawn and finished before the next, so that memory
// stays the same however many pages there are.
void drawPages(const PictureRequest& request, ProgramState& state, StreamSink& sink, PictureOutcome& outcome) {
    const PaperSize paper = systemPaperSize();
    PictureFrame frame;
    frame.width = std::max(paper.width, paper.height);
    frame.height = std::min(paper.width, paper.height);
    frame.textSize = PAGE_TEXT_SIZE;
    frame.margin = PAGE_MARGIN;
    const std::size_t perPage = pdfDaysPerPage(frame.width);
    frame.daySlots = perPage;
    const std::size_t total = pictureDayCount(state);
    const std::size_t pages = std::max<std::size_t>(1, (total + perPage - 1) / perPage);

    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(writeStream, &sink, frame.width, frame.height);
    cairo_t* cr = cairo_create(surface);
    PictureText text = openPictureText(cr);
    std::vector<PictureDay> days;
    for (std::size_t page = 1; page <= pages && sink.error == 0; ++page) {
        nextPictureDays(state, request, perPage, days);
        if (page == 1) {
            frame.title = days.empty() ? "Biorhythm chart" : chartTitle(days.front(), state);
            cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, frame.title.c_str());
            cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tripulsarium");
        }
        frame.subtitle = birthLine(state) + "   \u00b7   page " + std::to_string(page) + " of " + std::to_string(pages);
        drawChartFrame(cr, text, frame, state.selection, days);
        cairo_show_page(cr);
    }
    closePictureText(text);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    setOutcome(outcome, sink, status);
}

}  // namespace

std::size_t pdfDaysPerPage(double paperWidth) {
    PictureFrame frame;
    frame.width = paperWidth;
    frame.textSize = PAGE_TEXT_SIZE;
    frame.margin = PAGE_MARGIN;
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(plotWidth(frame) / PDF_DAY_WIDTH)));
}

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
