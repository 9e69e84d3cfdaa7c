/*
 * Puts a chart request into the state, first loading the calendar tables, then storing both dates
 * through the program's own functions and setting the rest directly.
 */
#include "support/chart_request.h"

#include "app/chart_dialog.h"
#include "calendar/month_lookup.h"
#include "chart/request_dates.h"

void setChartRequest(ProgramState& state, ChartDate start, ChartDate birth, float daysToDisplay,
                     CycleSelection selection) {
    loadCalendarTables(state.calendar);
    storeStartDate(state, start);
    storeBirthDate(state, birth);
    state.daysToDisplay = daysToDisplay;
    state.selection = selection;
}
