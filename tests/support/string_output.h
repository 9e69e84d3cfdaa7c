// An output buffer whose flush function appends to a string: what a writer
// into a buffer gives, for a test to read.
#pragma once
#include <cstddef>
#include <string>

#include "state/output_buffer_record.h"

// A fixed buffer of that capacity over the text, which must outlive it.
OutputBuffer stringOutput(std::string& text, std::size_t capacity = 4096);
// The flush function that appends to the std::string in context.
void appendToString(void* context, const char* data, std::size_t size);
