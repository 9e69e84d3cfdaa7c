// Colour on the screen chart: when it is on, which terminal colours the
// palette takes, and the bytes the renderer sends for a chart line's
// letters.
#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/terminal/terminfo_access.h"
#include "support/string_output.h"

namespace {

TerminalDescription describedAs(int colours, const char* setForeground) {
    TerminalDescription description;
    description.colours = colours;
    description.setForeground = setForeground;
    return description;
}

TEST(TerminalColours, WhenColourIsOn) {
    const char* const SETAF = "\x1b[3%p1%dm";
    const struct {
        ColourChoice choice;
        int colours;
        const char* setForeground;
        const char* noColor;
        bool on;
    } cases[] = {
        {ColourChoice::Auto, 8, SETAF, nullptr, true},
        {ColourChoice::Auto, 256, SETAF, "", true},  // an empty NO_COLOR is none
        {ColourChoice::Auto, 256, SETAF, "1", false},
        {ColourChoice::Auto, 256, SETAF, "0", false},  // any value at all
        {ColourChoice::Auto, 7, SETAF, nullptr, false},
        {ColourChoice::Auto, -1, SETAF, nullptr, false},
        {ColourChoice::Auto, 256, "", nullptr, false},  // colours without setaf
        {ColourChoice::Always, -1, "", "1", true},      // the option wins over NO_COLOR
        {ColourChoice::Always, 256, SETAF, nullptr, true},
        {ColourChoice::Never, 256, SETAF, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourIsOn(c.choice, describedAs(c.colours, c.setForeground), c.noColor), c.on)
            << static_cast<int>(c.choice) << " " << c.colours << " " << c.setForeground << " "
            << (c.noColor ? c.noColor : "(unset)");
    }
}

// The palette of the pictures on a 256-colour terminal: the nearest cells of
// the cube (vermillion #D55E00 to #d75f00, bluish green #009E73 to #00af5f,
// blue #0072B2 to #005faf); with fewer, the basic colours it names.
TEST(TerminalColours, ThePaletteOnEachKindOfTerminal) {
    EXPECT_EQ(terminalColour(0xD55E00, 1, 256), 166);
    EXPECT_EQ(terminalColour(0x009E73, 2, 256), 35);
    EXPECT_EQ(terminalColour(0x0072B2, 4, 256), 25);
    EXPECT_EQ(terminalColour(0x000000, 0, 256), 16);
    EXPECT_EQ(terminalColour(0xFFFFFF, 7, 16777216), 231);
    for (int colours : {8, 16, 88, 255}) EXPECT_EQ(terminalColour(0xD55E00, 1, colours), 1) << colours;
}

struct ColourScreen {
    std::string sent;
    TerminalRenderer renderer;
    ScreenModel screen;
    ColourScreen() {
        renderer.buffer.flush = appendToString;
        renderer.buffer.context = &sent;
        renderer.strings = ecmaTerminalStrings();
        blankScreenModel(screen);
    }
    void put(int row, int column, const char* text) {
        writeScreenCells(screen, row, column, reinterpret_cast<const std::uint8_t*>(text),
                         static_cast<int>(std::strlen(text)));
    }
    std::string present() {
        sent.clear();
        renderUpdate(renderer, screen);
        flushRenderer(renderer);
        return sent;
    }
};

// The ECMA-48 forms where the description has none, eight colours.
TEST(TerminalColours, LettersOfAMarkedRowGoInTheirColours) {
    ColourScreen s;
    setLetterColours(s.renderer, TerminalDescription{}, true);
    s.present();
    // "Sat" and the month hold an S and a P before the plot: left as they
    // are, as is every other letter of an unmarked row.
    s.put(5, 1, "Sat Sep 9");
    s.put(5, 30, "P");
    s.put(5, 40, "XI");
    s.put(5, 45, "S");
    markCycleLetters(s.screen, 5, 19);
    s.put(6, 30, "PSI");
    s.screen.row = 7;
    EXPECT_EQ(s.present(),
              "\x1b[5;1HSat Sep 9\x1b[20C\x1b[31mP\x1b[m\x1b[9CX\x1b[34mI\x1b[m   \x1b[32mS\x1b[m"
              "\x1b[6;30HPSI\x1b[7;1H");
    // Any write of a marked row unmarks it.
    s.put(5, 60, "P");
    EXPECT_EQ(s.present(), "\x1b[5;60HP\x1b[7;1H");
}

// The unchanged cells that the cursor is taken over again keep their colour.
TEST(TerminalColours, CellsWrittenAgainKeepTheirColour) {
    ColourScreen s;
    setLetterColours(s.renderer, TerminalDescription{}, true);
    s.present();
    s.put(3, 20, "P");
    markCycleLetters(s.screen, 3, 19);
    s.screen.row = 3;
    s.screen.column = 19;
    s.present();
    s.put(3, 19, "SPI");  // the P's cell unchanged between two new letters
    markCycleLetters(s.screen, 3, 19);
    s.screen.column = 22;
    EXPECT_EQ(s.present(), "\x1b[32mS\x1b[m\x1b[31mP\x1b[m\x1b[34mI\x1b[m");
}

TEST(TerminalColours, OffSendsTheLettersAsTheyAre) {
    ColourScreen s;
    setLetterColours(s.renderer, TerminalDescription{}, true);
    setLetterColours(s.renderer, TerminalDescription{}, false);
    s.present();
    s.put(5, 30, "P");
    markCycleLetters(s.screen, 5, 19);
    s.screen.row = 6;
    EXPECT_EQ(s.present(), "\x1b[5;30HP\x1b[6;1H");
    EXPECT_EQ(terminalEndingBytes(s.renderer.strings, 25, 25), "\x1b[1;25r\x1b[25;1H\r\n\x1b[?1l\x1b>");
}

// A terminal's own setaf and sgr0, as terminfo describes xterm-256color;
// the attributes are reset when the terminal is given back.
TEST(TerminalColours, TheDescriptionsOwnStrings) {
    if (!loadTerminfo("xterm-256color", -1)) GTEST_SKIP() << "no terminfo description of xterm-256color";
    ColourScreen s;
    TerminalDescription description;
    description.colours = terminfoNumber("colors");
    description.setForeground = terminfoString("setaf");
    description.attributesOff = terminfoOutput(terminfoString("sgr0"));
    ASSERT_EQ(description.colours, 256);
    setLetterColours(s.renderer, description, true);
    ASSERT_EQ(s.renderer.strings.letterColours.size(), 3u);
    EXPECT_EQ(s.renderer.strings.letterColours[0], "\x1b[38;5;166m");
    EXPECT_EQ(s.renderer.strings.letterColours[1], "\x1b[38;5;35m");
    EXPECT_EQ(s.renderer.strings.letterColours[2], "\x1b[38;5;25m");
    EXPECT_EQ(s.renderer.strings.attributesOff, description.attributesOff);
    const std::string ending = terminalEndingBytes(s.renderer.strings, 25, 25);
    EXPECT_EQ(ending.substr(0, description.attributesOff.size()), description.attributesOff);
}

}  // namespace
