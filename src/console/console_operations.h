// The console's screen and key operations, which every other part of the
// program uses, over its record (state/console_services.h).
#pragma once
#include <cstdint>

#include "console/character_text.h"
#include "state/console_services.h"

constexpr int CTRL_C_CODE = 3;
constexpr int ENTER_CODE = 13;
constexpr int ESC_CODE = 27;

void clearScreen(ConsoleServices& console);
// Row 1..25 and column 1..80, else ProgramError 5.
void moveCursor(ConsoleServices& console, int row, int column);
// Shows the screen, blocks until a key press arrives and returns it. A Ctrl+C
// (code 3) raises BreakRequest. Every key wait of the program uses this.
Text readKey(ConsoleServices& console);
// Handles pending signals and resizes during long output.
void serviceConsoleEvents(ConsoleServices& console);
void soundBell(ConsoleServices& console);

// The line end on the screen: column 1 of the next row, scrolling rows 1..24
// at the bottom; on row 25 the row first becomes 24.
void screenLineEnd(ConsoleServices& console);
// Writes the characters by the writing rule, without the fit rule: each at
// the cursor, after a line end when the cursor is in the pending-wrap column
// 81 (a character in column 80 leaves it there).
void putScreenCharacters(ConsoleServices& console, const Text& text);
