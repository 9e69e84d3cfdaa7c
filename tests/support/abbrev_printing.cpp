/*
 * Fetches the abbreviation for a weekday or month number and passes the whole text to one
 * writeText call, so each call yields a single output item.
 */
#include "support/abbrev_printing.h"

#include "calendar/date_texts.h"
#include "console/output_target.h"

void printWeekdayAbbrev(ConsoleServices& console, float weekdayNumber) {
    writeText(screenTarget(console), weekdayAbbrevLetters(weekdayNumber));
}

void printWeekdayAbbrevToPrinter(PrinterChannel& channel, float weekdayNumber) {
    writeText(printerTarget(channel), weekdayAbbrevLetters(weekdayNumber));
}

void printMonthAbbrevToPrinter(PrinterChannel& channel, float month) {
    writeText(printerTarget(channel), monthAbbrevText(month));
}
