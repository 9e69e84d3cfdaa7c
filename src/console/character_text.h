// The text helpers over Text (state/text.h).
#pragma once
#include <cstddef>

#include "state/text.h"

// The one-character text of a code 0..255; ProgramError 5 otherwise.
Text characterText(int code);
// The code 0..255 of character i of a text.
inline int codeAt(const Text& text, std::size_t i) { return static_cast<unsigned char>(text[i]); }
