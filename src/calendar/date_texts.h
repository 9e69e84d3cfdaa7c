// The English month and weekday names and their three-letter abbreviations,
// selected by exact comparison: a month with 1..11, a weekday number (the
// weekday remainder plus 1, 1 Wednesday) with 1..6; anything else, 12 and 7
// included, gives the last row (December, Tuesday).
#pragma once
#include "state/text.h"

Text monthNameText(float month);
Text weekdayNameText(float weekdayNumber);
// The abbreviations' three letters, for a line composed in place.
const char* weekdayAbbrevLetters(float weekdayNumber);
const char* monthAbbrevLetters(float month);
// monthAbbrevLetters as a Text.
Text monthAbbrevText(float month);
