/*
 * Keeps bytes waiting in one heap block until a flush function takes them. Appending gets its
 * place from outputRoom, which turns to makeOutputRoom only when the block is too small: a fixed
 * buffer is then emptied first, a growing one moves to a larger block.
 */
#include "console/output_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

void growOutput(OutputBuffer& buffer, std::size_t room) {
    // Doubling keeps the copying rare; the other bound covers a request beyond it: capacity 256
    // with 250 bytes waiting and 300 more gives 550, not 512.
    const std::size_t capacity = std::max(buffer.capacity * 2, buffer.size + room);
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (buffer.size != 0) std::memcpy(bytes.get(), buffer.bytes.get(), buffer.size);
    // This frees the old block, so pointers from an earlier outputRoom end here.
    buffer.bytes = std::move(bytes);
    buffer.capacity = capacity;
}

}  // namespace

OutputBuffer makeOutputBuffer(std::size_t capacity, bool grows, OutputFlush flush, void* context) {
    return OutputBuffer{.bytes = std::unique_ptr<char[]>(new char[capacity]),
                        .size = 0,
                        .capacity = capacity,
                        .grows = grows,
                        .flush = flush,
                        .context = context};
}

void makeOutputRoom(OutputBuffer& buffer, std::size_t room) {
    if (!buffer.grows) flushOutput(buffer);
    if (buffer.size + room > buffer.capacity) growOutput(buffer, room);
}

void appendOutput(OutputBuffer& buffer, const char* data, std::size_t size) {
    if (buffer.size + size > buffer.capacity && !buffer.grows) {
        flushOutput(buffer);
        if (size >= buffer.capacity) {
            if (buffer.flush != nullptr) buffer.flush(buffer.context, data, size);
            return;
        }
    }
    if (size == 0) return;
    std::memcpy(outputRoom(buffer, size), data, size);
    buffer.size += size;
}

void flushOutput(OutputBuffer& buffer) {
    const std::size_t size = buffer.size;
    if (size == 0) return;
    buffer.size = 0;
    if (buffer.flush != nullptr) buffer.flush(buffer.context, buffer.bytes.get(), size);
}
