// The batch chart's output buffer: day lines are written in place and go to
// the sink in pieces of 64 KiB or more, so a chart of any length runs in
// constant memory.
#pragma once
#include <cstddef>
#include <memory>

#include "app/batch_formats.h"

// A piece this large goes through standard output without being copied.
constexpr std::size_t CHUNK_SIZE = 1 << 16;
// Room kept free at the end for one line written in place.
constexpr std::size_t LINE_ROOM = 1024;

constexpr std::size_t CHUNK_ROOM = CHUNK_SIZE + LINE_ROOM;

struct ChunkedOutput {
    ByteSink sink;
    // Left unset: zeroing it would touch 17 pages that a short chart never
    // fills.
    std::unique_ptr<char[]> bytes{new char[CHUNK_ROOM]};
    std::size_t size = 0;
};

// Hands what waits to the sink.
void flushChunk(ChunkedOutput& out);

// Where the next line goes, with at least LINE_ROOM bytes of room; the line's
// end is handed back with finishLine.
inline char* lineRoom(ChunkedOutput& out) {
    if (out.size >= CHUNK_SIZE) flushChunk(out);
    return out.bytes.get() + out.size;
}
inline void finishLine(ChunkedOutput& out, const char* end) {
    out.size = static_cast<std::size_t>(end - out.bytes.get());
}

// Bytes of any length.
void appendBytes(ChunkedOutput& out, const char* data, std::size_t size);
// A sink that appends to the ChunkedOutput in context.
void appendToChunk(void* context, const char* data, std::size_t size);
