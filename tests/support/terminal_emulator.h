// A small terminal for tests: 25 rows of 80 cells that take the bytes the
// renderer sends with the ECMA-48 strings (cursor address, scrolling region,
// clear, cursor forward, carriage return, line feed without a carriage
// return, UTF-8 text), so that a test can compare what a terminal would show
// with the screen model.
#pragma once
#include <array>
#include <string>

#include "state/screen_model.h"

struct TerminalEmulator {
    std::array<ScreenRow, SCREEN_ROWS> cells = blankSlots();
    int row = 1;
    int column = 1;  // 81: pending wrap after column 80
    int regionTop = 1;
    int regionBottom = SCREEN_ROWS;
    std::string pending;  // an escape sequence or UTF-8 character not yet whole
    std::string unknown;  // sequences it did not understand
};

void feedTerminal(TerminalEmulator& terminal, const char* data, std::size_t size);
// The rows that differ from the model, as "row N: shown | model" lines.
std::string terminalDifferences(const TerminalEmulator& terminal, const ScreenModel& screen);
