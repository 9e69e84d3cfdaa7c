// Code page 437 to Unicode and back: the glyph of every screen code as UTF-8
// or in the locale's character set, the code of a typed character, and ASCII
// stand-ins for what a terminal cannot show.
#pragma once
#include <cstdint>
#include <string>

// The Unicode code point of the glyph of a code page 437 code.
char32_t cp437CodePoint(std::uint8_t code);
// The code page 437 code of a code point, or -1 when the code page has none.
int cp437CodeOf(char32_t codePoint);
// An ASCII character that stands for the code where its glyph cannot be
// shown: line and box characters become '|', '-' or '+', blocks '#', the
// rest of 128..255 '?'.
char cp437AsciiStandIn(std::uint8_t code);

void appendUtf8(std::string& out, char32_t codePoint);
// The glyph of a code as UTF-8, 1 to 3 bytes (the code page's glyphs all lie
// in the Basic Multilingual Plane), made once from the table.
struct Utf8Glyph {
    char bytes[3];
    std::uint8_t length;
};
const Utf8Glyph& cp437Utf8Glyph(std::uint8_t code);
// Appends the code's glyph: its UTF-8 form; in another locale its form in
// the locale's character set (wcrtomb), or its ASCII stand-in where the set
// lacks it.
void appendCp437Glyph(std::string& out, std::uint8_t code, bool utf8);

// Whether the locale's character set (after setlocale) is UTF-8.
bool localeIsUtf8();
