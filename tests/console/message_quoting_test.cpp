/*
 * Checks how quoteForMessage turns a text into its quoted form, both where quotes are needed and
 * always. The result depends on the LC_CTYPE locale of the process, so a LocaleScope sets it
 * before the calls and puts "C" back afterwards. One table must hold in both locales, a second
 * covers bytes whose form can depend on the locale, and the last test covers the length limit
 * QUOTED_VALUE_BYTES.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/message_quoting.h"

namespace {

// The expected forms are what coreutils 9 writes for the same names in its
// messages: cat's (where needed) and ls' (always).
struct QuotingCase {
    // A std::string rather than a C string, so that a case can hold a zero byte, as "a\0b" with
    // length 3 does.
    std::string text;
    const char* whereNeeded;
    const char* always;
};

const QuotingCase COMMON_CASES[] = {
    {"abc", "abc", "'abc'"},
    {"", "''", "''"},
    {"a b", "'a b'", "'a b'"},
    {"it's", "\"it's\"", "\"it's\""},
    {"it's $x", "'it'\\''s $x'", "'it'\\''s $x'"},
    {"\x1b]0;PWNED\a\x1b[2J", "''$'\\033'']0;PWNED'$'\\a\\033''[2J'", "''$'\\033'']0;PWNED'$'\\a\\033''[2J'"},
    {"a\nb", "'a'$'\\n''b'", "'a'$'\\n''b'"},
    {"\t", "''$'\\t'", "''$'\\t'"},
    {"\x7f", "''$'\\177'", "''$'\\177'"},
    {std::string("a\0b", 3), "'a'$'\\000''b'", "'a'$'\\000''b'"},
    {"a'\x01"
     "b",
     "'a'\\'''$'\\001''b'", "'a'\\'''$'\\001''b'"},
    {"\x01'", "''$'\\001'\\'''", "''$'\\001'\\'''"},
    {"#a", "'#a'", "'#a'"},
    {"a#", "a#", "'a#'"},
    {"~a", "'~a'", "'~a'"},
    {"a~", "a~", "'a~'"},
    {"a:b", "'a:b'", "'a:b'"},
    {"a=b", "'a=b'", "'a=b'"},
    {"{x}", "{x}", "'{x}'"},
    {"3,5,1989", "3,5,1989", "'3,5,1989'"},
    {" 3 , 5.5 ", "' 3 , 5.5 '", "' 3 , 5.5 '"},
    {"/dev/lp0", "/dev/lp0", "'/dev/lp0'"},
    {"\xc2\x80", "''$'\\302\\200'", "''$'\\302\\200'"},  // C1 control U+0080
};

class LocaleScope {
public:
    // setlocale returns null and changes nothing when the system lacks the locale, so a test must
    // check available before it compares results.
    explicit LocaleScope(const char* name) { available = std::setlocale(LC_CTYPE, name) != nullptr; }
    // Sets "C" whatever was in force before, so scopes must not be nested: the inner one would end
    // the outer one's locale.
    ~LocaleScope() { std::setlocale(LC_CTYPE, "C"); }
    bool available;
};

TEST(MessageQuoting, QuotesAsTheShellReadsIt) {
    for (const char* locale : {"C", "C.UTF-8"}) {
        LocaleScope scope(locale);
        ASSERT_TRUE(scope.available) << locale;
        for (const QuotingCase& c : COMMON_CASES) {
            EXPECT_EQ(quoteForMessage(c.text, Quoting::WhereNeeded), c.whereNeeded) << locale << " " << c.always;
            EXPECT_EQ(quoteForMessage(c.text, Quoting::Always), c.always) << locale << " " << c.always;
        }
    }
}

TEST(MessageQuoting, OtherBytesByTheLocalesCharacters) {
    const struct {
        const char* locale;
        const char* text;
        const char* whereNeeded;
    } cases[] = {
        {"C", "\xe9t\xc3\xa9", "''$'\\351''t'$'\\303\\251'"},
        {"C.UTF-8", "\xe9t\xc3\xa9", "''$'\\351''t\xc3\xa9'"},
        {"C.UTF-8", "\xc3\xa9", "\xc3\xa9"},
        {"C.UTF-8", "\xc3\xa9'", "\"\xc3\xa9'\""},
        {"C.UTF-8", "\xc3", "''$'\\303'"},  // a character cut short
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        ASSERT_TRUE(scope.available) << c.locale;
        EXPECT_EQ(quoteForMessage(c.text, Quoting::WhereNeeded), c.whereNeeded) << c.locale << " " << c.whereNeeded;
    }
}

TEST(MessageQuoting, ALongValueIsCutShort) {
    LocaleScope scope("C.UTF-8");
    const std::string digits(100000, '1');
    EXPECT_EQ(quoteForMessage(digits, Quoting::WhereNeeded), std::string(QUOTED_VALUE_BYTES, '1') + "...");
    EXPECT_EQ(quoteForMessage(std::string(QUOTED_VALUE_BYTES, '1'), Quoting::WhereNeeded),
              std::string(QUOTED_VALUE_BYTES, '1'));
    // Cut at a character, never inside one.
    std::string letters(QUOTED_VALUE_BYTES - 1, 'a');
    // Each added letter takes two bytes, so the first would have one byte inside the limit and one
    // outside. It is dropped whole, which leaves QUOTED_VALUE_BYTES - 1 bytes.
    letters += "\xc3\xa9\xc3\xa9";
    EXPECT_EQ(quoteForMessage(letters, Quoting::WhereNeeded), std::string(QUOTED_VALUE_BYTES - 1, 'a') + "...");
    // Escapes lengthen what is shown, not what is kept.
    const std::string escapes(1000, '\x1b');
    std::string expected = "''$'";
    // The limit counts input bytes: each kept byte 0x1b shows as the four characters \033, so the
    // result is over four times as long as the limit.
    for (std::size_t i = 0; i < QUOTED_VALUE_BYTES; ++i) expected += "\\033";
    EXPECT_EQ(quoteForMessage(escapes, Quoting::Always), expected + "'...");
}

}  // namespace
