// A picture written as a PNG with libpng, row by row from a source that
// hands out each row of cairo's RGB24 pixels (so that a large picture can
// be drawn a strip at a time). cairo's own writer compresses at zlib's
// default level and tries every row filter, half the time of a year's
// chart; here zlib runs at its fastest level after the one filter that
// suits a chart's rows (each like the one above), in a fraction of the time.
#pragma once
#include <cairo.h>
#include <cstdint>

// Row y (0 at the top, each asked for once and in order) as cairo's
// native-endian 0xXXRRGGBB words, or null when it could not be made.
using PngRowSource = const std::uint32_t* (*)(void* context, int y);

// Writes the width x height picture through write; a failed write leaves
// the rest unwritten and gives CAIRO_STATUS_WRITE_ERROR, a row that could
// not be made CAIRO_STATUS_NO_MEMORY.
cairo_status_t writePngImage(int width, int height, PngRowSource rows, void* source, cairo_write_func_t write,
                             void* closure);
