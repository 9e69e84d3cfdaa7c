// Double-line boxes of code page 437 on the screen.
#pragma once
#include "console/console_operations.h"

constexpr int BOX_TOP_LEFT = 201, BOX_HORIZONTAL = 205, BOX_TOP_RIGHT = 187;
constexpr int BOX_VERTICAL = 186, BOX_BOTTOM_LEFT = 200, BOX_BOTTOM_RIGHT = 188;

// Draws the box whose top-left corner is at (top, left), with innerWidth
// blank columns and innerHeight blank rows inside, row by row from the top,
// each row an item that ends its line.
void drawBox(ConsoleServices& console, int top, int left, int innerWidth, int innerHeight);

// Writes the text at (row, column) and ends the line.
void writeLineAt(ConsoleServices& console, int row, int column, const Text& text);
