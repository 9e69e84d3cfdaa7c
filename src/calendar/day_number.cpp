#include "calendar/day_number.h"

#include <cmath>
#include <limits>

#include "calendar/number_width.h"

// Every stored quantity below is a float, each step computes in double and
// rounds once when it stores (number_width.h). A year so large that a step
// leaves the float range yields infinities or NaNs by IEEE rules, never a
// trap.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

namespace {

float store(double value) { return storeReal(value); }

}  // namespace

float weekdayRemainderOf(float dayNumber) {
    return store(double{dayNumber} - 7.0 * std::floor(double{dayNumber} / 7.0));
}

DayNumberResult dayNumber(const CalendarTables& tables, float month, float day, float year) {
    const float y = store(double{year} - 1800.0);
    const float q4 = store(std::floor(double{y} / 4.0));
    const float q100 = store(std::floor(double{q4} / 25.0));
    const float q400 = store(std::floor((double{y} + 200.0) / 400.0));
    const float leap400 =
        (double{y} == 4.0 * q4 && double{y} == 100.0 * q100 && double{y} == 400.0 * q400 - 200.0) ? 1.0f : 0.0f;
    float n = store(365.0 * y + (double{q4} - q100) + (double{q400} - leap400));
    n = store(double{daysBeforeMonthOf(tables, month)} + n + (double{day} - 1.0));
    // The month as passed in, not rounded: one strictly between 2 and 3 takes
    // neither correction.
    if (!(month < 3)) n = store(double{n} + leap400);
    if (double{y} / 4.0 == std::floor(double{y} / 4.0) && double{y} != 100.0 * q100 && month <= 2) {
        n = store(double{n} - 1.0);
    }
    return DayNumberResult{n, weekdayRemainderOf(n)};
}
