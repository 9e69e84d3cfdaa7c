// ProgramState: every value that lives longer than one operation, with the
// console, the printer channel and the error handler it reaches.
#pragma once
#include <limits>

#include "state/calendar_tables.h"
#include "state/console_services.h"
#include "state/error_handler_state.h"
#include "state/printer_channel.h"

constexpr float NO_LENGTH_KEY = std::numeric_limits<float>::quiet_NaN();

enum class CycleSelection { Physical, Intellectual, Sensitivity, All };

// A whole day count (NO_LENGTH_KEY when none is kept) and its remainders by
// the periods of the three cycles (in the order of chart/cycles.h), kept
// from one chart line to the next: the count one above is a step on, without
// a division.
struct CycleRemainders {
    float count = NO_LENGTH_KEY;
    int remainder[3] = {};
};

// The row state of the chart being written: everything the stepping from
// line to line and the plot of a line change. A line is written again from a
// copy of it, so a field added here is kept with the rest.
struct ChartRow {
    // The distance the dialog derived, never negative; during a chart the
    // current line's, one more each line.
    float daysSinceBirth = 0;
    float rowMonth = 0, rowDay = 0, rowYear = 0, rowWeekday = 0;
    // The current line's day count from the birth date, negative before it.
    float rowDayCount = 0;
    float physicalColumn = 0, sensitivityColumn = 0, intellectualColumn = 0;
    CycleRemainders cycleRemainders;
    // The length of the month lengthMonth of the year lengthYear, kept from
    // line to line; NO_LENGTH_KEY (never equal to anything) when none is kept.
    float lengthMonth = NO_LENGTH_KEY, lengthYear = NO_LENGTH_KEY, rowMonthLength = 0;
};

struct ProgramState {
    // The chart request, as typed.
    float startMonth = 0, startDay = 0, startYear = 0;
    float birthMonth = 0, birthDay = 0, birthYear = 0;
    float daysToDisplay = 0;
    CycleSelection selection = CycleSelection::All;

    // Derived by the dialog.
    float startDayNumber = 0;
    float birthDayNumber = 0;
    float birthWeekday = 0;

    CalendarTables calendar;

    // The distance from the dialog, then the row state of the chart.
    ChartRow chartRow;

    ConsoleServices console;
    PrinterChannel printer;
    ErrorHandlerState errorHandler;

    // Where the program is, for the location suffix of the fatal report.
    const char* stageName = "start";
};
