// The lines of the configuration file: what is taken, and what is refused
// with the file's name and the line's number.
#include "app/config_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The path is set before readSettings runs because its errors begin with that path. The settings
// come back even when the text is refused, so a test of refusals passes error and ignores the
// result; without error the message is dropped.
Settings settingsOf(const std::string& text, std::string* error = nullptr) {
    Settings settings;
    settings.path = "/home/u/.config/tripulsarium/config";
    const std::string why = readSettings(text, settings);
    if (error) *error = why;
    return settings;
}

TEST(ConfigSettings, KeysValuesCommentsAndBlankLines) {
    // A '#' opens a comment at the start of a line or after white space, but inside csv#not it
    // belongs to the value. White space around keys and values goes, as does the \r of a \r\n
    // ending, and the last line needs no newline.
    const std::string text =
        "# the family\n"
        "\n"
        "birth = 1988-01-12\n"
        "   birth.anna=2015-06-01   # chosen with --who=anna\n"
        "\tbirth.Ben_2 =\t3,5,2017\r\n"
        "cycles = p\n"
        "format = csv#not a comment\n"
        "printer = /tmp/a b # the file\n"
        "   # indented comment";
    // A good read has to replace this text with an empty one, so a message that was never assigned
    // fails the check below.
    std::string error = "not run";
    const Settings settings = settingsOf(text, &error);
    EXPECT_EQ(error, "");
    const struct {
        const char* key;
        const char* value;
        int line;
    } expected[] = {
        {"birth", "1988-01-12", 3}, {"birth.anna", "2015-06-01", 4},    {"birth.Ben_2", "3,5,2017", 5},
        {"cycles", "p", 6},         {"format", "csv#not a comment", 7}, {"printer", "/tmp/a b", 8},
    };
    // Fatal on a mismatch, since the loop indexes settings.lines by the length of the table.
    ASSERT_EQ(settings.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(settings.lines[i].key, expected[i].key);
        EXPECT_EQ(settings.lines[i].value, expected[i].value);
        EXPECT_EQ(settings.lines[i].line, expected[i].line);
    }
    ASSERT_NE(findSetting(settings, "birth.anna"), nullptr);
    EXPECT_EQ(findSetting(settings, "birth.anna")->line, 4);
    EXPECT_EQ(findSetting(settings, "birth.bob"), nullptr);
    EXPECT_EQ(settingsOf("").lines.size(), 0u);
    // A byte order mark before the first line is no part of it.
    const Settings marked = settingsOf(
        "\xEF\xBB\xBF"
        "birth = 1,1,1990\r\n",
        &error);
    EXPECT_EQ(error, "");
    // The mark sits in a literal of its own above because a hex escape takes every hex digit after
    // it, and the b of birth is one.
    ASSERT_EQ(marked.lines.size(), 1u);
    EXPECT_EQ(marked.lines[0].key, "birth");
    EXPECT_EQ(marked.lines[0].value, "1,1,1990");
}

TEST(ConfigSettings, TheFirstBadLineIsNamed) {
    const char* const PLACE = "/home/u/.config/tripulsarium/config:";
    // Each error is written without the place, which the loop puts in front; it starts with the
    // number of the refused line, so a comment and a blank line before birth give 3.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"birth 1988-01-12\n", "1: expected KEY = VALUE, not 'birth 1988-01-12'"},
        {"# fine\n\nbirth\n", "3: expected KEY = VALUE, not 'birth'"},
        {"= 1988-01-12", "1: no key before '='"},
        {"birth =\n", "1: birth has no value"},
        {"birth = # none\n", "1: birth has no value"},
        {"colour = red\n", "1: unknown key 'colour' (expected birth, birth.NAME, cycles, format or printer)"},
        {"Birth = 1,1,1\n", "1: unknown key 'Birth' (expected birth, birth.NAME, cycles, format or printer)"},
        {"birth. = 1,1,1\n", "1: after 'birth.', a name is letters, digits, '-' and '_'"},
        {"birth.an na = 1,1,1\n", "1: after 'birth.', a name is letters, digits, '-' and '_'"},
        {"birth.anna = 1,1,1\nbirth.anna = 2,2,2\n", "2: birth.anna is set again (first on line 1)"},
        {"cycles = a\ncycles = p\n", "2: cycles is set again (first on line 1)"},
        // The bytes of a line never reach the terminal raw.
        {"\x1b[2J\n", "1: expected KEY = VALUE, not ''$'\\033''[2J'"},
        {"ok\x1b = 1\n", "1: unknown key 'ok'$'\\033' (expected birth, birth.NAME, cycles, format or printer)"},
    };
    for (const auto& c : cases) {
        std::string error;
        settingsOf(c.text, &error);
        EXPECT_EQ(error, std::string(PLACE) + c.error) << c.text;
    }
}

TEST(ConfigSettings, PersonNames) {
    for (const char* good : {"anna", "Ben", "x_1", "a-b", "0"}) EXPECT_TRUE(isPersonName(good)) << good;
    // The empty name is refused too, and so is a letter outside ASCII.
    for (const char* bad : {"", "a b", "a.b", "ä", "a=b", "a#"}) EXPECT_FALSE(isPersonName(bad)) << bad;
}

}  // namespace
