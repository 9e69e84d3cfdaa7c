/*
 * Gathers bytes in one buffer and hands them to the sink in order once 65536 or more wait.
 */
#include "app/chunked_output.h"

#include <cstring>

void flushChunk(ChunkedOutput& out) {
    if (out.size != 0) out.sink.write(out.sink.context, out.bytes.get(), out.size);
    out.size = 0;
}

void appendBytes(ChunkedOutput& out, const char* data, std::size_t size) {
    // What waits goes out first, so a piece above 66560 bytes, passed on uncopied, keeps its
    // place.
    if (out.size + size > CHUNK_ROOM) flushChunk(out);
    if (size > CHUNK_ROOM) {
        out.sink.write(out.sink.context, data, size);
        return;
    }
    std::memcpy(out.bytes.get() + out.size, data, size);
    out.size += size;
    if (out.size >= CHUNK_SIZE) flushChunk(out);
}

void appendToChunk(void* context, const char* data, std::size_t size) {
    appendBytes(*static_cast<ChunkedOutput*>(context), data, size);
}
