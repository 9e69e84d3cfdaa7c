#include "chart/cycle_position.h"

#include <array>
#include <cmath>

#include "calendar/number_width.h"

namespace {

// Below this magnitude every whole float is exact and its column is that of
// its remainder by the period (checked for every whole count of the three
// periods); above it the rounding of the quotient decides, so the arithmetic
// runs itself.
constexpr float EXACT_WHOLE_LIMIT = 16777216.0f;  // 2^24

constexpr int LARGEST_PERIOD = 33;

struct RemainderTable {
    int period;
    std::array<float, LARGEST_PERIOD> columns;
};

RemainderTable remainderTable(int period) {
    RemainderTable table{period, {}};
    for (int r = 0; r < period; ++r) table.columns[static_cast<std::size_t>(r)] = cyclePhaseColumn(static_cast<float>(r), static_cast<float>(period));
    return table;
}

// The chart's three periods, filled once.
const RemainderTable* tableFor(float period) {
    static const RemainderTable TABLES[] = {remainderTable(23), remainderTable(28), remainderTable(33)};
    for (const RemainderTable& table : TABLES) {
        if (period == static_cast<float>(table.period)) return &table;
    }
    return nullptr;
}

}  // namespace

// The angle, the sine and the column before its floor are each rounded to
// float; these roundings define the column (the sine at a quarter of the
// 28-day cycle rounds to exactly 1, giving 62). Everything between them is
// held in long double.
float cyclePhaseColumn(float days, float period) {
    const long double q = static_cast<long double>(days) / period;
    long double f = q - std::floor(q);
    if (std::isnan(f)) f = 0;  // also the +-infinity of a zero period
    const float angle = storeReal(f * TWO_PI);
    const float s = storeReal(std::sin(static_cast<long double>(angle)));
    const float v = storeReal(static_cast<long double>(s) * CYCLE_AMPLITUDE + CYCLE_MIDDLE_COLUMN);
    return std::floor(v);
}

float cyclePosition(float days, float period) {
    if (std::fabs(days) < EXACT_WHOLE_LIMIT && days == std::floor(days)) {
        if (const RemainderTable* table = tableFor(period)) {
            int remainder = static_cast<int>(days) % table->period;
            if (remainder < 0) remainder += table->period;
            return table->columns[static_cast<std::size_t>(remainder)];
        }
    }
    return cyclePhaseColumn(days, period);
}
