// The program's number format: sign position, at most 7 significant digits,
// exponent form when needed, one trailing blank.
#pragma once
#include "console/character_text.h"

Text formatNumber(float value);
// The same text without its sign blank and trailing blank ("3", "-1.5"),
// for a number inside other text (a date, a title, a field).
Text bareNumberText(float value);

// The longest text of formatNumber (sign, 7 digits, point, exponent,
// blank), and the room kept for one.
constexpr int MOST_NUMBER_TEXT = 15;
constexpr int NUMBER_TEXT_ROOM = 16;
// The same text into out (NUMBER_TEXT_ROOM characters of room); its length.
int formatNumberInto(float value, char* out);
