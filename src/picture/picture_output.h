// The chart of a picture request drawn on cairo's surface for its format
// and streamed to the request's writer: one SVG or PNG image, or a PDF on
// the system's paper, turned landscape, a calendar month a page.
#pragma once
#include <cstddef>

#include "picture/picture_request.h"

void drawPicture(const PictureRequest& request, PictureOutcome& outcome);
