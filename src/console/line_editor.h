// The line editor of typed input: one line of at most 255 characters, shown
// and edited on the screen from the cursor on, taken whole by Enter.
#pragma once
#include <cstddef>

#include "console/character_text.h"
#include "console/console_operations.h"

constexpr std::size_t MAX_LINE_LENGTH = 255;

// Returns the line when Enter is pressed, with the screen cursor at the end
// of the line as shown. A BreakRequest from the keyboard leaves the cursor
// there as well and is passed on.
Text editLine(ConsoleServices& console);
