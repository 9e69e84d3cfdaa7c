#include "support/chart_request.h"

#include <cmath>

#include "calendar/day_number.h"
#include "calendar/month_lookup.h"

void setChartRequest(ProgramState& state, ChartDate start, ChartDate birth, float daysToDisplay,
                     CycleSelection selection) {
    loadCalendarTables(state.calendar);
    state.startMonth = start.month;
    state.startDay = start.day;
    state.startYear = start.year;
    state.birthMonth = birth.month;
    state.birthDay = birth.day;
    state.birthYear = birth.year;
    state.daysToDisplay = daysToDisplay;
    state.selection = selection;
    state.startDayNumber = dayNumber(state.calendar, start.month, start.day, start.year).dayNumber;
    const DayNumberResult birthNumber = dayNumber(state.calendar, birth.month, birth.day, birth.year);
    state.birthDayNumber = birthNumber.dayNumber;
    state.daysSinceBirth = std::fabs(birthNumber.dayNumber - state.startDayNumber);
    state.birthWeekday = birthNumber.weekdayRemainder;
}
