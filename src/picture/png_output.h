// The image surface written as a PNG with libpng. cairo's own writer
// compresses at zlib's default level and tries every row filter, half the
// time of a year's chart; at zlib's fastest level with the one filter that
// suits a chart's rows (each like the one above) the file is a tenth larger
// and takes a fraction of the time.
#pragma once
#include <cairo.h>

// Writes the RGB24 image through write; a failed write leaves the rest
// unwritten and gives CAIRO_STATUS_WRITE_ERROR.
cairo_status_t writePngImage(cairo_surface_t* image, cairo_write_func_t write, void* closure);
