// The print operations of the month and weekday names on the screen: each
// writes its text as one item at the current output position, with nothing
// before or after it. The weekday takes the weekday number (remainder plus
// 1). The chart's lines take their abbreviations from the line composer.
#pragma once
#include "console/console_operations.h"

void printMonthName(ConsoleServices& console, float month);
void printWeekdayName(ConsoleServices& console, float weekdayNumber);
