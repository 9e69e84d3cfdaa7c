// The code page 437 table: glyphs, reverse lookup and ASCII stand-ins.
#include "platform/terminal/cp437_table.h"

#include <gtest/gtest.h>

namespace {

std::string glyph(std::uint8_t code, bool utf8) {
    std::string out;
    appendCp437Glyph(out, code, utf8);
    return out;
}

TEST(Cp437Table, BoxCodesAreTheDoubleLineGlyphs) {
    const struct {
        std::uint8_t code;
        const char* utf8;
        char ascii;
    } cases[] = {
        {186, "║", '|'}, {187, "╗", '+'}, {188, "╝", '+'}, {200, "╚", '+'}, {201, "╔", '+'}, {205, "═", '-'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyph(c.code, true), c.utf8) << int(c.code);
        EXPECT_EQ(glyph(c.code, false), std::string(1, c.ascii)) << int(c.code);
    }
}

// The made table of UTF-8 forms holds what the encoder writes, for every code.
TEST(Cp437Table, Utf8TableIsTheEncodedCodePointOfEveryCode) {
    for (int code = 0; code < 256; ++code) {
        const Utf8Glyph& table = cp437Utf8Glyph(static_cast<std::uint8_t>(code));
        std::string encoded;
        appendUtf8(encoded, cp437CodePoint(static_cast<std::uint8_t>(code)));
        EXPECT_EQ(std::string(table.bytes, table.length), encoded) << code;
    }
    EXPECT_EQ(cp437Utf8Glyph(201).length, 3);
    EXPECT_EQ(cp437Utf8Glyph('A').length, 1);
}

TEST(Cp437Table, UpperHalfRoundTripsThroughUnicode) {
    for (int code = 32; code < 256; ++code) {
        if (code == 127) continue;  // its glyph is typed as DEL, never as a character
        EXPECT_EQ(cp437CodeOf(cp437CodePoint(static_cast<std::uint8_t>(code))), code) << code;
    }
}

TEST(Cp437Table, AsciiIsItselfAndOthersHaveNoCode) {
    EXPECT_EQ(glyph('A', true), "A");
    EXPECT_EQ(glyph('~', false), "~");
    EXPECT_EQ(glyph(130, true), "é");
    EXPECT_EQ(glyph(130, false), "?");
    EXPECT_EQ(glyph(219, false), "#");
    EXPECT_EQ(cp437CodeOf(0x20AC), -1);  // the euro sign
    EXPECT_EQ(cp437CodeOf(0x0A), -1);
}

}  // namespace
