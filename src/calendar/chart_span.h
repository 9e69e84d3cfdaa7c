// The arithmetic of a chart's span: the years a day count makes and the date
// of the chart's last line.
#pragma once
#include "calendar/date_walk.h"

// floor(days * 100 / 365) / 100, the floor taken of the exact quotient.
float yearsFromDays(float days);

// The date of the chart's last line (with the Gregorian February); answers
// at once for any day count.
ChartDate spanEndDate(const CalendarTables& tables, float startMonth, float startDay, float startYear,
                      float daysToDisplay);
