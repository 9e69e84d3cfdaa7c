#include "chart/cycle_position.h"

#include <cmath>

#include "calendar/number_width.h"

namespace {

// The whole day count of days, when it is one below 2^24 in magnitude: every
// whole float there is exact and its column is that of its remainder by the
// period; above it the rounding of the quotient decides, so the arithmetic
// runs itself.
bool wholeDayCount(float days, std::int32_t& count) {
    return wholeWithin(days, -EXACT_WHOLE_LIMIT + 1, EXACT_WHOLE_LIMIT - 1, count);
}

}  // namespace

// The angle, the sine and the column before its floor are each rounded to
// float; these roundings define the column (the sine at a quarter of the
// 28-day cycle rounds to exactly 1, giving 62). Everything between them is
// held in long double.
float cyclePosition(float days, float period) {
    const long double q = static_cast<long double>(days) / period;
    long double f = q - std::floor(q);
    if (std::isnan(f)) f = 0;  // also the +-infinity of a zero period
    const float angle = storeReal(f * TWO_PI);
    const float s = storeReal(std::sin(static_cast<long double>(angle)));
    const float v = storeReal(static_cast<long double>(s) * CYCLE_AMPLITUDE + CYCLE_MIDDLE_COLUMN);
    return std::floor(v);
}

bool lineDayRemainders(float days, CycleRemainders& kept) {
    if (days == kept.count + 1 && days < EXACT_WHOLE_LIMIT) {
        // The kept count is whole and below the limit, and so is days.
        kept.count = days;
        for (int c = 0; c < CYCLE_COUNT; ++c)
            kept.remainder[c] = stepRemainder(kept.remainder[c], periodDays(CYCLES[c]));
        return true;
    }
    if (days == kept.count) return true;
    std::int32_t count = 0;
    if (!wholeDayCount(days, count)) return false;
    kept.count = days;
    for (int c = 0; c < CYCLE_COUNT; ++c) kept.remainder[c] = remainderOf(count, periodDays(CYCLES[c]));
    return true;
}
