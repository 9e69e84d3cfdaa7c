/*
 * Stands in for keyboard and display by routing the console's callbacks to one KeyScript, which is
 * passed to them as the context pointer. Key callbacks drain the script's queue from the front,
 * while display callbacks add to its counters and row records. The row readers and
 * expectScreenRows look at the screen model instead, so they work without the script.
 */
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include <utility>

#include "state/program_error.h"

namespace {

KeyScript& scriptOf(void* context) { return *static_cast<KeyScript*>(context); }

// With no key left it returns false and leaves the key argument unchanged.
bool takeScriptedKey(void* context, Text& key) {
    KeyScript& script = scriptOf(context);
    if (script.keys.empty()) return false;
    key = script.keys.front();
    script.keys.pop_front();
    return true;
}

// Throws when the script has run dry, since no further key could arrive and the wait would never
// end.
void waitForScriptedKey(void* context) {
    if (scriptOf(context).keys.empty()) throw InputEnded{};
}

// Leading blanks stay, so text keeps its column; a row of blanks gives an empty string.
std::string trimmed(const ScreenRow& row) {
    std::string text(row.begin(), row.end());
    const auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void scriptedRowsScrolling(void* context, const ScreenModel& screen) {
    scriptOf(context).scrolledOff.push_back(trimmed(rowCells(screen, 1)));
}

// Rows go in from top to bottom, and successive clears follow one another without a mark between
// them; the clears counter alone tells how many there were.
void scriptedScreenClearing(void* context, const ScreenModel& screen) {
    KeyScript& recorder = scriptOf(context);
    ++recorder.clears;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string text = trimmed(rowCells(screen, row));
        if (!text.empty()) recorder.clearedRows.push_back(std::move(text));
    }
}

}  // namespace

// The console keeps pointers to the script, which must outlive its use. Keys and counts already in
// the script are kept.
void attachKeyScript(ConsoleServices& console, KeyScript& script) {
    blankScreenModel(console.screen);
    console.display = Display{
        .context = &script,
        .rowsScrolling = scriptedRowsScrolling,
        .screenClearing = scriptedScreenClearing,
        .present = [](void* context, const ScreenModel&) { ++scriptOf(context).presents; },
        .bell = [](void* context) { ++scriptOf(context).bells; },
        .interactive = true,
    };
    console.keyboard = Keyboard{
        .context = &script,
        .takeKey = takeScriptedKey,
        .waitForKey = waitForScriptedKey,
    };
}

// Appends behind keys still waiting, so calls can be chained: "a\n" queues 'a' and then '\r'.
void typeKeys(KeyScript& script, const std::string& text) {
    for (char c : text) script.keys.push_back(Text(1, c == '\n' ? '\r' : c));
}

Text extendedKey(int scanCode) {
    Text key(1, '\0');
    key += static_cast<char>(scanCode);
    return key;
}

std::string screenRow(const ConsoleServices& console, int row) {
    const ScreenRow& cells = rowCells(console.screen, row);
    return std::string(cells.begin(), cells.end());
}

std::string trimmedRow(const ConsoleServices& console, int row) { return trimmed(rowCells(console.screen, row)); }

std::string screenText(const ConsoleServices& console) {
    std::string text;
    for (int row = 1; row <= SCREEN_ROWS; ++row) text += trimmedRow(console, row) + "\n";
    return text;
}

// Row 3 is compared with rows[2]. The screen side has its trailing blanks cut, so an expected text
// ending in a blank can't match. EXPECT_EQ lets the loop go on, which reports each differing row.
void expectScreenRows(const ConsoleServices& console, const std::vector<std::string>& rows) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const std::string expected =
            row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)] : "";
        EXPECT_EQ(trimmedRow(console, row), expected) << "row " << row << "\n" << screenText(console);
    }
}
