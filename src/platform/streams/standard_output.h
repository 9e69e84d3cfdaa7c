// Standard output for the batch chart and the transcript: buffered writes,
// with a failed write ending the program instead of being ignored.
#pragma once
#include <cstddef>

#include "state/output_buffer.h"

// A write on standard output failed (errno in error); the program ends with
// a message and EXIT_WRITE_ERROR.
struct OutputFailed {
    int error;
};

constexpr int EXIT_WRITE_ERROR = 74;  // EX_IOERR

// Writes all bytes to fd, retrying after signals and short writes and
// waiting where a non-blocking fd is full; a failure throws OutputFailed
// (with SIGPIPE at its default the program ends at a closed pipe before
// that).
void writeAllOrFail(int fd, const char* data, std::size_t size);

// Standard output's buffer: bytes are collected and written in large blocks;
// a failed write throws OutputFailed.
OutputBuffer& standardOutput();

// "tripulsarium: write error: <reason>" on standard error; after a closed
// pipe, instead, the program ends by SIGPIPE, quietly, as other filters end.
void reportWriteError(const OutputFailed& failure);
