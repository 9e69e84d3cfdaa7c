#include "chart/cycles.h"

#include <cmath>
#include <numbers>

namespace {

// A value this close to zero is zero: sin(pi) in double is 1.2e-16, not 0,
// and half a cycle of the 28-day period must count as a zero.
constexpr double ZERO_TOLERANCE = 1e-9;

static_assert(SELECTIONS[static_cast<int>(CycleSelection::Physical)].selection == CycleSelection::Physical &&
              SELECTIONS[static_cast<int>(CycleSelection::Intellectual)].selection == CycleSelection::Intellectual &&
              SELECTIONS[static_cast<int>(CycleSelection::Sensitivity)].selection == CycleSelection::Sensitivity &&
              SELECTIONS[static_cast<int>(CycleSelection::All)].selection == CycleSelection::All);

// Every period is a whole number of days that the remainder tables cover.
constexpr bool periodsAreWhole() {
    for (const Cycle& cycle : CYCLES) {
        if (static_cast<float>(periodDays(cycle)) != cycle.period || periodDays(cycle) > LARGEST_PERIOD) return false;
    }
    return true;
}
static_assert(periodsAreWhole());

}  // namespace

double cycleValue(double days, double period) {
    const double q = days / period;
    const double f = q - std::floor(q);
    return std::sin(2 * std::numbers::pi * f) * 100;
}

bool isCriticalDay(double days, double period) {
    const double today = cycleValue(days, period) / 100;
    const double tomorrow = cycleValue(days + 1, period) / 100;
    if (std::fabs(today) < ZERO_TOLERANCE) return true;
    if (std::fabs(tomorrow) < ZERO_TOLERANCE) return false;  // tomorrow is the zero day
    return (today > 0) != (tomorrow > 0);
}

bool isPeakDay(double days, double period) {
    const double today = cycleValue(days, period);
    return today > cycleValue(days - 1, period) && today >= cycleValue(days + 1, period);
}

bool isLowDay(double days, double period) {
    const double today = cycleValue(days, period);
    return today < cycleValue(days - 1, period) && today <= cycleValue(days + 1, period);
}
