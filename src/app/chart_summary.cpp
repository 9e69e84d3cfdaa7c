/*
 * Prints a chart request held in the state as seven screen lines, two of them empty at the top and
 * one in the middle; the birth fields, the start fields and chartRow.daysSinceBirth must be set
 * and the calendar tables loaded before the call.
 */
#include "app/chart_summary.h"

#include <cmath>

#include "calendar/chart_span.h"
#include "console/date_names.h"
#include "console/output_target.h"

void showChartSummary(ProgramState& state) {
    ConsoleServices& console = state.console;
    const OutputTarget screen = screenTarget(console);
    clearScreen(console);
    endLine(screen);
    endLine(screen);

    writeText(screen, "Your Birthday is ");
    printMonthName(console, state.birthMonth);
    writeNumber(screen, state.birthDay);
    writeNumber(screen, state.birthYear);
    endLine(screen);

    writeText(screen, "You were born on a ");
    // birthWeekday is counted one lower than the number printWeekdayName takes.
    printWeekdayName(console, state.birthWeekday + 1);
    writeText(screen, ",");
    writeNumber(screen, state.chartRow.daysSinceBirth);
    writeText(screen, "days (");
    writeNumber(screen, yearsFromDays(state.chartRow.daysSinceBirth));
    writeText(screen, "years) ago.");
    endLine(screen);

    endLine(screen);
    writeText(screen, "Your Biorhythm Cycles from:");
    endLine(screen);

    // The end is worked out here from the start date and the day count, not read from the state.
    const ChartDate end =
        spanEndDate(state.calendar, state.startMonth, state.startDay, state.startYear, state.daysToDisplay);
    printMonthName(console, state.startMonth);
    writeNumber(screen, state.startDay);
    writeNumber(screen, state.startYear);
    writeText(screen, "TO ");
    printMonthName(console, end.month);
    writeNumber(screen, end.day);
    writeNumber(screen, end.year);
    endLine(screen);
}
