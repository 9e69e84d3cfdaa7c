// The batch chart as a picture: the request handed to the picture module
// with today's date, the bytes on standard output.
#pragma once
#include "app/command_line.h"
#include "picture/picture_request.h"
#include "state/output_buffer_record.h"

// The module's writer: appends the bytes to the OutputBuffer in context. A
// failed flush comes back as its errno, since no exception may cross the
// module; flushPictureBytes flushes what is left the same way.
int appendPictureBytes(void* context, const unsigned char* data, std::size_t size);
int flushPictureBytes(OutputBuffer& buffer);

// The module's request for the batch chart, with today's local date (its
// writer left unset).
PictureRequest pictureRequestOf(const BatchRequest& batch);

// True when the picture module can draw; else false after a line on
// standard error saying why.
bool pictureModuleReady();

// Draws the chart and returns the exit status: 0, EXIT_WRITE_ERROR after a
// failed write (reported), or 1 when the picture cannot be drawn (said why).
int writePictureChart(const BatchRequest& batch);
