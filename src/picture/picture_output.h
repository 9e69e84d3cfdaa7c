// The chart of a picture request drawn on cairo's surface for its format
// and streamed to the request's writer: one SVG or PNG image, or a PDF on
// the system's paper, turned landscape, page by page.
#pragma once
#include <cstddef>

#include "picture/picture_request.h"

// The width of a day on a PDF page, a third of an inch: room for its number.
constexpr double PDF_DAY_WIDTH = 24;

// The days that one PDF page of that paper width (in points) holds.
std::size_t pdfDaysPerPage(double paperWidth);

void drawPicture(const PictureRequest& request, PictureOutcome& outcome);
