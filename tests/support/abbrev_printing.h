// The weekday and month abbreviations written as one output item each, on
// the screen or the printer channel, as the console's other print operations
// write the names: what the chart's lines hold, item by item.
#pragma once
#include "console/console_operations.h"
#include "state/printer_channel.h"

void printWeekdayAbbrev(ConsoleServices& console, float weekdayNumber);
void printWeekdayAbbrevToPrinter(PrinterChannel& channel, float weekdayNumber);
void printMonthAbbrevToPrinter(PrinterChannel& channel, float month);
