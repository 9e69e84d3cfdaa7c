// Texts: sequences of 8-bit code page 437 codes with an explicit length
// (code 0 may occur inside, as in an extended key), and the text helpers.
#pragma once
#include <string>

using Text = std::string;

// The one-character text of a code 0..255; ProgramError 5 otherwise.
Text characterText(int code);
// The first count characters of text; ProgramError 5 for a negative count.
Text leftText(const Text& text, int count);
// The code 0..255 of character i of a text.
inline int codeAt(const Text& text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}
