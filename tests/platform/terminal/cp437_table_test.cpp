// The code page 437 table: glyphs, reverse lookup and ASCII stand-ins.
#include "platform/terminal/cp437_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <vector>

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

// In a locale of another character set the glyphs go out in that set where
// it has them (wcrtomb): code page 437's letters with accents, the pound, the
// degree sign are ISO 8859-1's own bytes; its boxes and blocks, which the set
// lacks, are stand-ins.
TEST(Cp437Table, GlyphsInTheLocalesCharacterSet) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cp437-locale-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const char* folder = pattern.c_str();
    const std::string made = std::string(folder) + "/en_US.ISO-8859-1";
    const std::string command = "localedef -i en_US -f ISO-8859-1 " + made + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "localedef cannot make an ISO 8859-1 locale here (the locales package is missing)";
    }
    setenv("LOCPATH", folder, 1);
    const bool switched = std::setlocale(LC_CTYPE, "en_US.ISO-8859-1") != nullptr;
    unsetenv("LOCPATH");
    const struct {
        std::uint8_t code;
        const char* bytes;
    } cases[] = {
        {130, "\xe9"}, {129, "\xfc"}, {165, "\xd1"}, {156, "\xa3"}, {225, "\xdf"}, {248, "\xb0"},
        {'A', "A"},    {201, "+"},    {205, "-"},    {186, "|"},    {219, "#"},    {227, "?"},  // pi
    };
    std::vector<std::string> shown;
    for (const auto& c : cases) shown.push_back(glyph(c.code, false));
    std::setlocale(LC_CTYPE, "C");
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(switched);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].bytes) << int(cases[i].code);
}

}  // namespace
