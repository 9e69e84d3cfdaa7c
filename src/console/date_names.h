// The five print operations of the month and weekday names: each writes its
// text as one item at the current output position, with nothing before or
// after it. The weekday ones take the weekday number (remainder plus 1).
#pragma once
#include "console/console_operations.h"
#include "console/printer_output.h"

void printMonthName(ConsoleServices& console, float month);
void printWeekdayName(ConsoleServices& console, float weekdayNumber);
void printWeekdayAbbrev(ConsoleServices& console, float weekdayNumber);
void printWeekdayAbbrevToPrinter(PrinterChannel& channel, float weekdayNumber);
void printMonthAbbrevToPrinter(PrinterChannel& channel, float month);
