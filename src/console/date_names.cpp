/*
 * Turns a month or weekday number into its name's text and writes that to the screen target.
 */
#include "console/date_names.h"

#include "calendar/date_texts.h"
#include "console/output_target.h"

void printMonthName(ConsoleServices& console, float month) { writeText(screenTarget(console), monthNameText(month)); }

void printWeekdayName(ConsoleServices& console, float weekdayNumber) {
    writeText(screenTarget(console), weekdayNameText(weekdayNumber));
}
