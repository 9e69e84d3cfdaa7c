/*
 * Derives day numbers through the state's calendar; storeBirthDate measures from the
 * startDayNumber that storeStartDate leaves, so a new start date makes the stored distance stale.
 */
#include "chart/request_dates.h"

#include <cmath>

#include "calendar/day_number.h"
#include "calendar/number_width.h"

void storeStartDate(ProgramState& state, const ChartDate& start) {
    state.startMonth = start.month;
    state.startDay = start.day;
    state.startYear = start.year;
    state.startDayNumber = dayNumber(state.calendar, start.month, start.day, start.year).dayNumber;
}

void storeBirthDate(ProgramState& state, const ChartDate& birth) {
    state.birthMonth = birth.month;
    state.birthDay = birth.day;
    state.birthYear = birth.year;
    const DayNumberResult birthNumber = dayNumber(state.calendar, birth.month, birth.day, birth.year);
    state.birthDayNumber = birthNumber.dayNumber;
    // The absolute value gives 30 for a birth 30 days before or after the start.
    state.chartRow.daysSinceBirth = storeReal(std::fabs(double{birthNumber.dayNumber} - state.startDayNumber));
    // The bare remainder, one less than the number printWeekdayName takes.
    state.birthWeekday = birthNumber.weekdayRemainder;
}
