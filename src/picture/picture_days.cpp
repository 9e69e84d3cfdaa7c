#include "picture/picture_days.h"

#include "app/chart_dialog.h"
#include "calendar/month_lookup.h"
#include "chart/chart_rows.h"
#include "chart/day_walk.h"

namespace {

// The weekday remainders of Saturday and Sunday (0 is Wednesday).
constexpr float SATURDAY = 3;
constexpr float SUNDAY = 4;

}  // namespace

bool isWeekend(const PictureDay& day) { return day.weekday == SATURDAY || day.weekday == SUNDAY; }

void startPictureDays(ProgramState& state, const PictureRequest& request) {
    loadCalendarTables(state.calendar);
    storeStartDate(state, ChartDate{request.startMonth, request.startDay, request.startYear});
    storeBirthDate(state, ChartDate{request.birthMonth, request.birthDay, request.birthYear});
    state.daysToDisplay = request.daysToDisplay;
    state.selection = static_cast<CycleSelection>(request.selection);
    state.stageName = "picture";
    startChartRows(state);
}

std::size_t pictureDayCount(const ProgramState& state) {
    return static_cast<std::size_t>(chartLineCount(state.daysToDisplay));
}

void nextPictureDays(ProgramState& state, const PictureRequest& request, std::size_t count,
                     std::vector<PictureDay>& days) {
    days.clear();
    walkDays(state, count, [&](const auto& line, std::uint64_t) {
        PictureDay day;
        day.count = static_cast<double>(line.dayCount);
        day.month = static_cast<float>(line.month);
        day.day = static_cast<float>(line.day);
        day.year = static_cast<float>(line.year);
        day.weekday = static_cast<float>(line.weekday);
        day.birthday = line.birthday;
        day.age = birthdayAgeIn(state, day.year);
        day.today = static_cast<float>(request.todayMonth) == day.month &&
                    static_cast<float>(request.todayDay) == day.day &&
                    static_cast<float>(request.todayYear) == day.year;
        for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
            if (!isSelected(state.selection, cycle)) continue;
            day.value[cycle] = cycleValue(day.count, CYCLES[cycle].period);
            day.critical[cycle] = isCriticalDay(day.count, CYCLES[cycle].period);
        }
        days.push_back(day);
    });
}
