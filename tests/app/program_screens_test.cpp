/*
 * Plays scripted keys into a console held in memory and then reads the screen back as text. The
 * fixture joins a KeyScript to the console of a ProgramState before each test; the test fills the
 * keys, calls a screen or the whole program, and compares rows, answers and exit status. An empty
 * script afterwards proves that every key was read.
 */
#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/program_screens.h"
#include "support/scripted_console.h"

namespace {

// inner counts the fill only, so the result is two longer: 54 gives the 56 columns of the title
// box.
std::string boxLine(char left, char fill, char right, int inner) {
    return std::string(1, left) + std::string(static_cast<std::size_t>(inner), fill) + std::string(1, right);
}
// Double-line box characters of code page 437. The casts are needed because these values do not
// fit a signed char.
constexpr char TL = static_cast<char>(201), H = static_cast<char>(205), TR = static_cast<char>(187);
constexpr char V = static_cast<char>(186), BL = static_cast<char>(200), BR = static_cast<char>(188);

struct ScreensFixture : ::testing::Test {
    ProgramState state;
    KeyScript script;
    void SetUp() override { attachKeyScript(state.console, script); }
    // Rows and columns count from 1 as on the screen, while substr counts from 0, hence the column
    // - 1.
    std::string at(int row, int column, std::size_t length) {
        return screenRow(state.console, row).substr(static_cast<std::size_t>(column - 1), length);
    }
};

TEST_F(ScreensFixture, TitleScreenWaitsForTheSpaceBarOnly) {
    // Only the last key may end the wait. Had an earlier one done so, keys would be left in the
    // script.
    script.keys = {"\r", "\x1b", "a", extendedKey(SCAN_F1), " "};
    showTitleScreen(state.console);
    EXPECT_TRUE(script.keys.empty());
    EXPECT_EQ(at(5, 12, 56), boxLine(TL, H, TR, 54));
    for (int row = 6; row <= 18; ++row) {
        const std::string inner = at(row, 13, 54);
        EXPECT_EQ(at(row, 12, 1), std::string(1, V)) << row;
        EXPECT_EQ(at(row, 67, 1), std::string(1, V)) << row;
        EXPECT_EQ(screenRow(state.console, row).substr(0, 11), std::string(11, ' '));
    }
    EXPECT_EQ(at(19, 12, 56), boxLine(BL, H, BR, 54));
    EXPECT_EQ(at(11, 34, 12), "TRIPULSARIUM");
    EXPECT_EQ(at(13, 34, 12), "Version 2.0C");
    EXPECT_EQ(at(16, 23, 35), FIRST_NOTICE_TEXT);
    EXPECT_EQ(at(18, 22, 37), SECOND_NOTICE_TEXT);
    EXPECT_EQ(trimmedRow(state.console, 22), std::string(26, ' ') + "Press SpaceBar to continue.");
    for (int row : {1, 2, 3, 4, 20, 21, 23, 24, 25}) EXPECT_EQ(trimmedRow(state.console, row), "") << row;
}

TEST_F(ScreensFixture, AnotherChartQuestionTakesYAndNInEitherCase) {
    const struct {
        const char* keys;
        bool answer;
    } cases[] = {{"Y", true}, {"y", true}, {"N", false}, {"n", false}, {"x \r1Y", true}, {"q\x1bn", false}};
    for (const auto& c : cases) {
        script.keys.clear();
        typeKeys(script, c.keys);
        script.keys.push_front(extendedKey(21));  // Alt+Y is no Y
        EXPECT_EQ(askForAnotherChart(state.console), c.answer) << c.keys;
        EXPECT_TRUE(script.keys.empty());
        EXPECT_EQ(trimmedRow(state.console, 12), std::string(24, ' ') + "Do you want another chart (Y/N)");
        // The first visible character must be the start of the question, so whatever the previous
        // pass left has to be cleared.
        EXPECT_EQ(screenText(state.console).find_first_not_of(" \n"), screenText(state.console).find("Do you"));
    }
}

TEST_F(ScreensFixture, FarewellBox) {
    showFarewell(state.console);
    EXPECT_EQ(at(10, 29, 22), boxLine(TL, H, TR, 20));
    EXPECT_EQ(at(11, 29, 22), boxLine(V, ' ', V, 20));
    EXPECT_EQ(at(12, 29, 22), std::string(1, V) + " Program terminated " + std::string(1, V));
    EXPECT_EQ(at(13, 29, 22), boxLine(V, ' ', V, 20));
    EXPECT_EQ(at(14, 29, 22), boxLine(BL, H, BR, 20));
}

TEST_F(ScreensFixture, RunEndsWithStatusZeroAfterTheFarewell) {
    // The first space passes the title screen and the final n declines another chart.
    typeKeys(script, " 3,5,1989\n1,12,1988\n10\na\n1\nn");  // one chart on the screen
    EXPECT_EQ(runProgram(state), 0);
    EXPECT_EQ(trimmedRow(state.console, 12).substr(28), std::string(1, V) + " Program terminated " + std::string(1, V));
}

TEST_F(ScreensFixture, RunEndsOnInputThatRunsOutAndOnBreak) {
    typeKeys(script, " ");
    EXPECT_EQ(runProgram(state), EXIT_INPUT_ENDED);

    // A fresh state and script, because the first run has used up its own.
    ProgramState second;
    KeyScript keys;
    attachKeyScript(second.console, keys);
    // \x03 is Ctrl+C; the x is there for the "Hit any key" prompt.
    keys.keys = {" ", "\x03", "x"};
    EXPECT_EQ(runProgram(second), EXIT_AFTER_BREAK);
    EXPECT_NE(screenText(second.console).find("*Break*"), std::string::npos);
    EXPECT_NE(screenText(second.console).find("Hit any key to return to system"), std::string::npos);
}

}  // namespace
