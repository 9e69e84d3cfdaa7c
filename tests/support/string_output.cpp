/*
 * Passes the string as the buffer's untyped context; appendToString casts it back and adds each
 * flushed piece.
 */
#include "support/string_output.h"

#include "console/output_buffer.h"

void appendToString(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

OutputBuffer stringOutput(std::string& text, std::size_t capacity) {
    return makeOutputBuffer(capacity, false, appendToString, &text);
}
