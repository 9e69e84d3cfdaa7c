/*
 * Checks how the character set locale is chosen from LC_ALL, LC_CTYPE and LANG: which names ask
 * for UTF-8, which variable wins, and what LC_CTYPE is after chooseCharsetLocale. The environment
 * and the locale belong to the whole process, so the fixture clears the three variables before and
 * after each of its tests and sets LC_CTYPE back to C.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/terminal/cp437_table.h"
#include "platform/terminal/locale_choice.h"

namespace {

TEST(LocaleChoice, NamesThatAskForUtf8) {
    const struct {
        const char* name;
        bool utf8;
    } cases[] = {
        {"en_US.UTF-8", true},
        {"de_DE.utf8", true},
        {"C.UTF-8", true},
        {"sr_RS.UTF-8@latin", true},
        {"en_US.ISO-8859-1", false},
        {"en_US", false},
        {"C", false},
        {"", false},
        {"POSIX", false},
        {"UTF-8", false},  // a charset with no language is no locale name
    };
    for (const auto& c : cases) EXPECT_EQ(namesUtf8Charset(c.name), c.utf8) << c.name;
}

struct LocaleFixture : ::testing::Test {
    void SetUp() override {
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        unsetenv("LANG");
    }
    void TearDown() override {
        SetUp();
        std::setlocale(LC_CTYPE, "C");
    }
};

TEST_F(LocaleFixture, TheFirstSetOfLcAllLcCtypeAndLang) {
    EXPECT_STREQ(environmentCharsetLocale(), "");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_STREQ(environmentCharsetLocale(), "de_DE.UTF-8");
    setenv("LC_CTYPE", "fr_FR", 1);
    // LC_CTYPE wins although only LANG names UTF-8: the order decides, not the character set.
    EXPECT_STREQ(environmentCharsetLocale(), "fr_FR");
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    EXPECT_STREQ(environmentCharsetLocale(), "fr_FR");
    setenv("LC_ALL", "C", 1);
    EXPECT_STREQ(environmentCharsetLocale(), "C");
}

TEST_F(LocaleFixture, AMissingUtf8LocaleFallsBackToCUtf8) {
    setenv("LANG", "xx_XX.UTF-8", 1);  // installed nowhere
    chooseCharsetLocale();
    EXPECT_TRUE(localeIsUtf8());
}

TEST_F(LocaleFixture, AMissingOtherCharsetKeepsTheAsciiStandIns) {
    setenv("LC_ALL", "xx_XX.ISO-8859-1", 1);
    chooseCharsetLocale();
    EXPECT_FALSE(localeIsUtf8());
    // A null name only asks for the current locale and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

TEST_F(LocaleFixture, AnInstalledLocaleIsKept) {
    setenv("LC_ALL", "C", 1);
    // LANG would give UTF-8 if it were looked at; LC_ALL comes first, and its C locale exists
    // everywhere, so no fallback is due.
    setenv("LANG", "C.UTF-8", 1);
    chooseCharsetLocale();
    EXPECT_FALSE(localeIsUtf8());
}

}  // namespace
