// One frame of the chart, the whole image or one page: the header
// (picture/chart_header.h) above the plot, whose days are laid out here:
// weekends, the zero line and the lines at +-50 and +-100, month lines, the
// marks of today and the birthdays, the curves (picture/curve_drawing.h),
// and the days axis with the months and years named. No label covers
// another: a mark's label that would is moved a row down, or left out.
#pragma once
#include <cairo.h>
#include <vector>

#include "picture/picture_days.h"
#include "picture/picture_frame.h"
#include "picture/picture_text.h"

// The text size that suits an image of that many pixels.
double imageTextSize(double width, double height);

void drawChartFrame(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection,
                    const std::vector<PictureDay>& days);
