// A console for tests: keys from a script, a display that records bells,
// scrolled-off rows and presents, and readers of the screen model.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "console/console_operations.h"
#include "console/scan_codes.h"

struct KeyScript {
    std::deque<Text> keys;
    int bells = 0;
    int presents = 0;
    int clears = 0;
    std::vector<std::string> scrolledOff;  // row 1 as it left, trailing blanks cut
    std::vector<std::string> clearedRows;  // the non-empty rows each clear wiped, cut the same way
};

// Fills the console's display and keyboard so that keys come from the script;
// a key wait with the script empty throws InputEnded. Blanks the screen.
void attachKeyScript(ConsoleServices& console, KeyScript& script);

// Keys: each character of the text is one key; '\n' is Enter (13).
void typeKeys(KeyScript& script, const std::string& text);
// Code 0 followed by the scan code.
Text extendedKey(int scanCode);

// Row 1..25 of the screen model as 80 characters of code page 437.
std::string screenRow(const ConsoleServices& console, int row);
// The same without trailing blanks.
std::string trimmedRow(const ConsoleServices& console, int row);
// All 25 rows, trailing blanks cut, joined with '\n' (for readable failures).
std::string screenText(const ConsoleServices& console);
// A test failure for every row that differs from rows (trailing blanks cut;
// rows past the list are expected blank).
void expectScreenRows(const ConsoleServices& console, const std::vector<std::string>& rows);
