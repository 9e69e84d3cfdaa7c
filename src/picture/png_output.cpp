/*
 * Encodes a picture as an 8-bit RGB PNG, pulling one row at a time from the caller's source and
 * pushing the compressed bytes to a cairo write function. The entry function owns the row buffer
 * and the libpng structures, while a helper runs the encoding that libpng may abandon by a jump. A
 * failed write is remembered in the stream record and decides the final status.
 */
#include "picture/png_output.h"

#include <csetjmp>
#include <cstdint>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

struct PngStream {
    cairo_write_func_t write;
    void* closure;
    // Once set it stays set: writeData then drops later bytes while libpng carries on encoding.
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, png_size_t size) {
    PngStream& stream = *static_cast<PngStream*>(png_get_io_ptr(png));
    if (stream.failed) return;
    stream.failed = stream.write(stream.closure, data, static_cast<unsigned int>(size)) != CAIRO_STATUS_SUCCESS;
}

void flushData(png_structp) {}

// libpng requires that its error handler not return; the jump lands at the setjmp in writeRows.
[[noreturn]] void failPng(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The rows from cairo's native-endian 0xXXRRGGBB words to RGB bytes; libpng
// leaves by longjmp on a failure of its own, so nothing here needs a
// destructor.
bool writeRows(png_structp png, png_infop info, int width, int height, PngRowSource rows, void* source, png_bytep row) {
    // Must come before the libpng calls below, whose errors resume here.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* words = rows(source, y);
        if (words == nullptr) return false;
        for (int x = 0; x < width; ++x) {
            // The casts keep the low eight bits, so 0x00336699 becomes 33, 66, 99 in hex and the
            // top byte is dropped.
            row[3 * x] = static_cast<png_byte>(words[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(words[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(words[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

cairo_status_t writePngImage(int width, int height, PngRowSource rows, void* source, cairo_write_func_t write,
                             void* closure) {
    // Allocated here, outside the frame that a jump abandons, so it is freed on failure too.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    PngStream stream{write, closure};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &stream, writeData, flushData);
        written = writeRows(png, info, width, height, rows, source, row.data());
    }
    png_destroy_write_struct(&png, &info);
    // Tested before written, because writeRows can still return true after a failed write.
    if (stream.failed) return CAIRO_STATUS_WRITE_ERROR;
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_NO_MEMORY;
}
