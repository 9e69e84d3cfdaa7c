#include "calendar/chart_span.h"

#include <cmath>

#include "calendar/number_width.h"

float yearsFromDays(float days) {
    // In double the product is exact and the quotient lies far enough from
    // a whole number that its floor is that of the exact value: 73 days give
    // exactly 20 hundredths.
    return storeReal(std::floor(static_cast<double>(days) * 100.0 / 365.0) / 100.0);
}

ChartDate spanEndDate(const CalendarTables& tables, float startMonth, float startDay, float startYear,
                      float daysToDisplay) {
    // The last day's number within the start month, rounded once.
    const float lastDay = storeReal(double{startDay} + double{daysToDisplay} - 1.0);
    return settleDate(tables, ChartDate{startMonth, lastDay, startYear});
}
