// The code page 437 table: glyphs, reverse lookup and ASCII stand-ins.
#include "platform/terminal/cp437_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

#include "support/made_locale.h"

namespace {

// Outside UTF-8 the glyphs go by the locale's character set: the stand-ins
// are those of the C locale, whatever an earlier test left.
struct CLocale {
    CLocale() { std::setlocale(LC_CTYPE, "C"); }
};

std::string glyph(std::uint8_t code, bool utf8) {
    std::string out;
    appendCp437Glyph(out, code, utf8);
    return out;
}

TEST(Cp437Table, BoxCodesAreTheDoubleLineGlyphs) {
    const CLocale locale;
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
    const CLocale locale;
    EXPECT_EQ(glyph('A', true), "A");
    EXPECT_EQ(glyph('~', false), "~");
    EXPECT_EQ(glyph(130, true), "é");
    EXPECT_EQ(glyph(130, false), "?");
    EXPECT_EQ(glyph(219, false), "#");
    EXPECT_EQ(cp437CodeOf(0x20AC), -1);  // the euro sign
    EXPECT_EQ(cp437CodeOf(0x0A), -1);
}

// The glyphs of the codes as they go out in a locale made by localedef from
// the given source and character set (removed again); empty where the
// locale cannot be made or used.
std::vector<std::string> glyphsInLocale(const char* source, const char* charset,
                                        const std::vector<std::uint8_t>& codes) {
    const MadeLocale locale(source, charset);
    std::vector<std::string> shown;
    if (!locale.switched) return shown;
    for (std::uint8_t code : codes) shown.push_back(glyph(code, false));
    return shown;
}

struct LocaleGlyph {
    std::uint8_t code;
    const char* bytes;
};

void expectGlyphsInLocale(const char* source, const char* charset, const std::vector<LocaleGlyph>& cases) {
    std::vector<std::uint8_t> codes;
    for (const LocaleGlyph& c : cases) codes.push_back(c.code);
    const std::vector<std::string> shown = glyphsInLocale(source, charset, codes);
    if (shown.empty()) GTEST_SKIP() << "localedef cannot make a " << charset << " locale here (locales is missing)";
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].bytes) << int(cases[i].code);
}

// In a locale of another character set the glyphs go out in that set where
// it has them (wcrtomb): code page 437's letters with accents, the pound, the
// degree sign are ISO 8859-1's own bytes; its boxes and blocks, which the set
// lacks, are stand-ins.
TEST(Cp437Table, GlyphsInTheLocalesCharacterSet) {
    expectGlyphsInLocale("en_US", "ISO-8859-1",
                         {
                             {130, "\xe9"},
                             {129, "\xfc"},
                             {165, "\xd1"},
                             {156, "\xa3"},
                             {225, "\xdf"},
                             {248, "\xb0"},
                             {'A', "A"},
                             {201, "+"},
                             {205, "-"},
                             {186, "|"},
                             {219, "#"},
                             {227, "?"},  // pi
                         });
}

// A character set of several bytes a character has every glyph, each in its
// whole form of two or four bytes (as an encoder of its own writes them):
// the double-line corner is A8 58, the pound four bytes.
TEST(Cp437Table, GlyphsInAMultiByteCharacterSet) {
    expectGlyphsInLocale("zh_CN", "GB18030",
                         {
                             {201, "\xa8\x58"},
                             {205, "\xa8\x54"},
                             {186, "\xa8\x55"},
                             {219, "\xa8\x80"},
                             {130, "\xa8\xa6"},
                             {227, "\xa6\xd0"},
                             {248, "\xa1\xe3"},
                             {156, "\x81\x30\x84\x35"},
                             {176, "\x81\x37\x99\x34"},
                             {169, "\x81\x36\xe9\x31"},
                             {'A', "A"},
                         });
}

}  // namespace
