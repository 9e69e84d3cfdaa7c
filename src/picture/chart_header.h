// The frame's header: the title, the subtitle and the legend, with each
// selected cycle's line and, where the chart spans today, its value and
// direction today, and the critical days' marks.
#pragma once
#include <cairo.h>
#include <string>

#include "picture/picture_frame.h"
#include "picture/picture_text.h"

// "Physical (23 days)", and today's value and direction where the frame
// has today.
std::string legendLabel(const PictureFrame& frame, int cycle);

// Draws the header at the frame's top; returns the height it takes below
// the margin.
double drawHeader(cairo_t* cr, PictureText& text, const PictureFrame& frame, CycleSelection selection);
