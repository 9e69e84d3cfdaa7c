// The operations of an output buffer (state/output_buffer_record.h): room to
// write in place, appending, and the flush that hands what waits to the
// buffer's flush function.
#pragma once
#include <cstddef>
#include <string_view>

#include "state/output_buffer_record.h"

// A buffer of that capacity, its room left unset.
OutputBuffer makeOutputBuffer(std::size_t capacity, bool grows, OutputFlush flush, void* context);

// Makes room for `room` more bytes: flushes a fixed buffer, grows a growing
// one (or a fixed one asked for more than its capacity).
void makeOutputRoom(OutputBuffer& buffer, std::size_t room);

// Where the next bytes go, with room for at least `room` of them; the end of
// what was written there is handed back with outputWritten.
inline char* outputRoom(OutputBuffer& buffer, std::size_t room) {
    if (buffer.size + room > buffer.capacity) makeOutputRoom(buffer, room);
    return buffer.bytes.get() + buffer.size;
}
inline void outputWritten(OutputBuffer& buffer, const char* end) {
    buffer.size = static_cast<std::size_t>(end - buffer.bytes.get());
}

// Bytes of any length, kept whole: where they do not fit beside what waits,
// a fixed buffer is flushed first, and bytes as many as its capacity or more
// then go to the flush function straight from where they are.
void appendOutput(OutputBuffer& buffer, const char* data, std::size_t size);
inline void appendOutput(OutputBuffer& buffer, std::string_view bytes) {
    appendOutput(buffer, bytes.data(), bytes.size());
}

// Hands what waits to the flush function. The buffer is empty before the
// function is called, so a failure thrown leaves nothing to write again.
void flushOutput(OutputBuffer& buffer);
// Drops what waits.
inline void discardOutput(OutputBuffer& buffer) { buffer.size = 0; }
// Flushes when more than `bound` bytes wait.
inline void flushOutputPast(OutputBuffer& buffer, std::size_t bound) {
    if (buffer.size > bound) flushOutput(buffer);
}
