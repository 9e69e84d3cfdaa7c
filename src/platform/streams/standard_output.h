// Standard output for the batch chart and the transcript: buffered writes,
// with a failed write ending the program instead of being ignored.
#pragma once
#include <cstddef>

#include "state/output_buffer_record.h"

// A write on standard output failed (errno in error); the program ends with
// a message and EXIT_WRITE_ERROR.
struct OutputFailed {
    int error;
};

constexpr int EXIT_WRITE_ERROR = 74;  // EX_IOERR

// Writes the bytes to fd, retrying after signals and short writes, until all
// are out or, while a non-blocking fd is full, signalFd becomes readable or
// stallMilliseconds (when not -1) pass with no room; returns how many went
// out. A failure throws OutputFailed (with SIGPIPE at its default the program
// ends at a closed pipe before that).
std::size_t writeUntilSignal(int fd, const char* data, std::size_t size, int signalFd, int stallMilliseconds);
// Writes all bytes to fd, waiting where a non-blocking fd is full.
void writeAllOrFail(int fd, const char* data, std::size_t size);
// For a pipe on fd, a descriptor of its own that does not block, so that a
// write that waits for the reader can watch other descriptors too (the
// flags of fd itself are shared with whoever else holds it); fd otherwise,
// or where the pipe cannot be opened again.
int nonBlockingPipe(int fd);

// An output buffer's flush function that writes all bytes to the descriptor
// in context (an int), as writeAllOrFail does.
void writeToDescriptor(void* context, const char* data, std::size_t size);

// Standard output's buffer: bytes are collected and written in large blocks;
// a failed write throws OutputFailed.
OutputBuffer& standardOutput();

// "tripulsarium: write error: <reason>" on standard error; after a closed
// pipe, instead, the program ends by SIGPIPE, quietly, as other filters end.
void reportWriteError(const OutputFailed& failure);
