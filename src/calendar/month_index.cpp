#include "calendar/month_index.h"

#include <cmath>

#include "state/program_error.h"

namespace {

constexpr ErrorNumber MONTH_OUT_OF_RANGE = 9;  // "Subscript out of range"

}  // namespace

int monthIndex(float month) {
    // Rounded explicitly rather than through the current rounding mode. For a
    // float, month - floor(month) is exact in double.
    const double whole = std::floor(static_cast<double>(month));
    const double fraction = static_cast<double>(month) - whole;
    double rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        rounded = whole + 1.0;
    }
    // Written so that a NaN fails the test too.
    if (!(rounded >= FIRST_MONTH_INDEX && rounded <= LAST_MONTH_INDEX)) {
        throw ProgramError{MONTH_OUT_OF_RANGE};
    }
    return static_cast<int>(rounded);
}
