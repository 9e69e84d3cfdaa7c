/*
 * Turns a picture request into the per-day records that the chart is drawn from, using the
 * program's own chart rows held in ProgramState. startPictureDays fills that state and must run
 * first; nextPictureDays then steps through the rows in order. Because the position stays in the
 * state, a caller can fetch the days in successive batches.
 */
#include "picture/picture_days.h"

#include "app/batch_formats.h"
#include "app/chart_dialog.h"
#include "calendar/month_lookup.h"
#include "chart/chart_rows.h"
#include "chart/cycle_position.h"

const PictureCycle PICTURE_CYCLES[PICTURE_CYCLE_COUNT] = {
    {"Physical", PHYSICAL_PERIOD, CycleSelection::Physical},
    {"Sensitivity", SENSITIVITY_PERIOD, CycleSelection::Sensitivity},
    {"Intellectual", INTELLECTUAL_PERIOD, CycleSelection::Intellectual},
};

namespace {

// The weekday remainders of Saturday and Sunday (0 is Wednesday).
constexpr float SATURDAY = 3;
constexpr float SUNDAY = 4;

}  // namespace

// The index must lie within PICTURE_CYCLES; it is not checked here.
bool drawsCycle(CycleSelection selection, int cycle) {
    return selection == CycleSelection::All || selection == PICTURE_CYCLES[cycle].only;
}

// Compared exactly, so a remainder of 3 or 4 matches and a fractional one such as 3.5 does not.
bool isWeekend(const PictureDay& day) { return day.weekday == SATURDAY || day.weekday == SUNDAY; }

void startPictureDays(ProgramState& state, const PictureRequest& request) {
    loadCalendarTables(state.calendar);
    storeStartDate(state, ChartDate{request.startMonth, request.startDay, request.startYear});
    storeBirthDate(state, ChartDate{request.birthMonth, request.birthDay, request.birthYear});
    state.daysToDisplay = request.daysToDisplay;
    state.selection = static_cast<CycleSelection>(request.selection);
    state.stageName = "picture";
    // Comes last, when the dates, length and selection are already in the state.
    startChartRows(state);
}

std::size_t pictureDayCount(const ProgramState& state) {
    return static_cast<std::size_t>(chartLineCount(state.daysToDisplay));
}

// Replaces the contents of days with the next count rows: two calls with 30 give rows 1 to 30,
// then 31 to 60.
void nextPictureDays(ProgramState& state, const PictureRequest& request, std::size_t count,
                     std::vector<PictureDay>& days) {
    days.clear();
    for (std::size_t i = 0; i < count; ++i) {
        nextChartRow(state);
        PictureDay day;
        day.count = state.chartRow.rowDayCount;
        day.month = state.chartRow.rowMonth;
        day.day = state.chartRow.rowDay;
        day.year = state.chartRow.rowYear;
        day.weekday = state.chartRow.rowWeekday;
        day.birthday = isBirthdayRow(state);
        day.age = birthdayAge(state);
        // All three parts must match exactly, so a row with a fractional day is never today.
        day.today = static_cast<float>(request.todayMonth) == day.month &&
                    static_cast<float>(request.todayDay) == day.day &&
                    static_cast<float>(request.todayYear) == day.year;
        for (int cycle = 0; cycle < PICTURE_CYCLE_COUNT; ++cycle) {
            if (!drawsCycle(state.selection, cycle)) continue;
            day.value[cycle] = cycleValue(day.count, PICTURE_CYCLES[cycle].period);
            day.critical[cycle] = isCriticalDay(day.count, PICTURE_CYCLES[cycle].period);
        }
        days.push_back(day);
    }
}
