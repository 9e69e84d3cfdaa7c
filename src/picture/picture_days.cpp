/*
 * Turns a picture request into program state, and each step of the day walk into a PictureDay.
 * startPictureDays has to run before the walk, because pictureDay takes the selection and the
 * birth date's data from the state it fills. The page test works on the days gathered so far, so
 * walkPages needs no look ahead.
 */
#include "picture/picture_days.h"

#include "calendar/month_lookup.h"
#include "chart/day_walk.h"
#include "chart/request_dates.h"

namespace {

// The weekday remainders of Saturday and Sunday (0 is Wednesday).
constexpr float SATURDAY = 3;
constexpr float SUNDAY = 4;

}  // namespace

bool isWeekend(const PictureDay& day) { return day.weekday == SATURDAY || day.weekday == SUNDAY; }

bool isSameMonth(const PictureDay& one, const PictureDay& other) {
    return one.month == other.month && one.year == other.year;
}

// The empty test guards back() and keeps walkPages from handing out an empty page. A chart from 30
// January puts two days on its first page, and 1 February starts the next.
bool startsPage(const std::vector<PictureDay>& page, const PictureDay& day) {
    return !page.empty() && (page.size() == PAGE_DAYS || !isSameMonth(page.back(), day));
}

void startPictureDays(ProgramState& state, const PictureRequest& request) {
    loadCalendarTables(state.calendar);
    storeStartDate(state, ChartDate{request.startMonth, request.startDay, request.startYear});
    storeBirthDate(state, ChartDate{request.birthMonth, request.birthDay, request.birthYear});
    state.daysToDisplay = request.daysToDisplay;
    state.selection = static_cast<CycleSelection>(request.selection);
    state.stageName = "picture";
}

PictureDay pictureDay(const ProgramState& state, const PictureRequest& request, double count, float month, float day,
                      float year, float weekday, bool birthday) {
    PictureDay picture;
    picture.count = count;
    picture.month = month;
    picture.day = day;
    picture.year = year;
    picture.weekday = weekday;
    picture.birthday = birthday;
    // Worked out from the year alone, on every day; the birthday flag tells whether this day is
    // one.
    picture.age = birthdayAgeIn(state, year);
    picture.today = static_cast<float>(request.todayMonth) == month && static_cast<float>(request.todayDay) == day &&
                    static_cast<float>(request.todayYear) == year;
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        // Cycles not selected keep the defaults, 0 and not critical, so readers must check the
        // selection first, as drawCurves does.
        if (!isSelected(state.selection, cycle)) continue;
        picture.value[cycle] = cycleValue(count, CYCLES[cycle].period);
        picture.critical[cycle] = isCriticalDay(count, CYCLES[cycle].period);
    }
    return picture;
}

// The result points into days, so it lasts only while the vector is unchanged; setToday copies the
// day.
const PictureDay* findToday(const std::vector<PictureDay>& days) {
    for (const PictureDay& day : days) {
        if (day.today) return &day;
    }
    return nullptr;
}
