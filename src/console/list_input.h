// List input: a prompt, one edited line, split into the expected number and
// text items, with "Redo from start" for a line that does not fit; and
// numberValue, the number at the start of a text.
#pragma once
#include <vector>

#include "console/character_text.h"
#include "console/console_operations.h"
#include "console/line_splitter.h"

// One value per item, in order. Never returns a malformed line.
std::vector<InputValue> inputList(ConsoleServices& console, const Text& prompt, bool withMark,
                                  const std::vector<InputItem>& items);

// The value of the number at the start of the text, 0 when there is none.
// Like a number item it raises ProgramError 6 beyond the double-precision
// range and 13 for a % or & suffix on a value that does not fit.
double numberValue(const Text& text);
