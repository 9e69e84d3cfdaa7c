// The summary of a chart request: birthday, weekday of birth, days and years
// between birth and chart start, and the span of dates the chart covers.
#pragma once
#include "calendar/date_walk.h"
#include "state/program_state.h"

// floor(days * 100 / 365) / 100, the floor taken of the exact quotient.
float yearsFromDays(float days);

// The date of the chart's last line (with the Gregorian February); answers
// at once for any day count.
ChartDate spanEndDate(const CalendarTables& tables, float startMonth, float startDay, float startYear,
                      float daysToDisplay);

// Clears the screen and writes rows 1 to 7 of the summary.
void showChartSummary(ProgramState& state);
