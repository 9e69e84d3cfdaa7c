#include "chart/cycle_position.h"

#include <cmath>

// The angle, the sine and the column before its floor are each rounded to
// float; these roundings define the column (the sine at a quarter of the
// 28-day cycle rounds to exactly 1, giving 62). Everything between them is
// held in long double.
float cyclePosition(float days, float period) {
    const long double q = static_cast<long double>(days) / period;
    long double f = q - std::floor(q);
    if (std::isnan(f)) f = 0;  // also the +-infinity of a zero period
    const float angle = static_cast<float>(f * TWO_PI);
    const float s = static_cast<float>(std::sin(static_cast<long double>(angle)));
    const float v =
        static_cast<float>(static_cast<long double>(s) * CYCLE_AMPLITUDE + CYCLE_MIDDLE_COLUMN);
    return std::floor(v);
}
