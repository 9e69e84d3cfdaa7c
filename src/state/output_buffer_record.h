// The record of an output buffer: bytes wait in it until its flush function
// takes them (a file, the terminal, a printer, a test). Its operations are in
// console/output_buffer.h.
#pragma once
#include <cstddef>
#include <memory>

// Takes all of the size bytes at data; a failure is thrown.
using OutputFlush = void (*)(void* context, const char* data, std::size_t size);

struct OutputBuffer {
    // bytes[0..size) wait; the room past them is left unset, so that a short
    // output touches only the pages it fills.
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
    // A growing buffer keeps everything until it is flushed (a terminal's
    // frame goes out in one write); a fixed one is flushed when what comes
    // does not fit.
    bool grows = false;
    // Null: the bytes are dropped.
    OutputFlush flush = nullptr;
    void* context = nullptr;
};
