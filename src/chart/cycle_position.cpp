#include "chart/cycle_position.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "calendar/number_width.h"

namespace {

// Below this magnitude every whole float is exact and its column is that of
// its remainder by the period (checked for every whole count of the three
// periods); above it the rounding of the quotient decides, so the arithmetic
// runs itself.
constexpr float EXACT_WHOLE_LIMIT = 16777216.0f;  // 2^24

// The periods as whole numbers, for the remainders of whole day counts.
constexpr int PHYSICAL_DAYS = static_cast<int>(PHYSICAL_PERIOD);
constexpr int SENSITIVITY_DAYS = static_cast<int>(SENSITIVITY_PERIOD);
constexpr int INTELLECTUAL_DAYS = static_cast<int>(INTELLECTUAL_PERIOD);
constexpr int LARGEST_PERIOD = INTELLECTUAL_DAYS;

// The column of each remainder of a period, as cyclePhaseColumn gives it
// (the tests compare the two for every whole count up to 200,000, before the
// birth date too).
struct RemainderTable {
    int period;
    std::array<std::uint8_t, LARGEST_PERIOD> columns;
};

struct PeriodTables {
    RemainderTable physical;
    RemainderTable sensitivity;
    RemainderTable intellectual;
};

// clang-format off
constexpr PeriodTables PERIOD_TABLES{
    {PHYSICAL_DAYS, {44, 48, 53, 57, 59, 61, 61, 60, 58, 55, 51, 46, 41, 36, 32, 29, 27, 26, 26, 28, 30, 34, 39}},
    {SENSITIVITY_DAYS, {44, 48, 51, 55, 58, 60, 61, 62, 61, 60, 58, 55, 51, 48, 44, 39, 36, 32, 29, 27, 26, 26, 26, 27,
                        29, 32, 36, 39}},
    {INTELLECTUAL_DAYS, {44, 47, 50, 53, 56, 58, 60, 61, 61, 61, 61, 59, 57, 55, 52, 49, 45, 42, 38, 35, 32, 30, 28, 26,
                         26, 26, 26, 27, 29, 31, 34, 37, 40}},
};
// clang-format on

const RemainderTable* tableFor(float period) {
    for (const RemainderTable* table :
         {&PERIOD_TABLES.physical, &PERIOD_TABLES.sensitivity, &PERIOD_TABLES.intellectual}) {
        if (period == static_cast<float>(table->period)) return table;
    }
    return nullptr;
}

// The whole day count of days, when it is one below the limit.
bool wholeDayCount(float days, int& count) {
    if (!(days > -EXACT_WHOLE_LIMIT && days < EXACT_WHOLE_LIMIT)) return false;
    count = static_cast<int>(days);  // within the limit: the conversion is safe
    return static_cast<float>(count) == days;
}

// The remainder taken towards minus infinity, so that a count before the
// birth date finds its phase too.
int remainderOf(int count, int period) {
    const int remainder = count % period;
    return remainder < 0 ? remainder + period : remainder;
}

int stepRemainder(int remainder, int period) { return remainder + 1 == period ? 0 : remainder + 1; }

int columnOf(const RemainderTable& table, int remainder) { return table.columns[static_cast<std::size_t>(remainder)]; }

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
    int count = 0;
    if (wholeDayCount(days, count)) {
        if (const RemainderTable* table = tableFor(period)) {
            return static_cast<float>(columnOf(*table, remainderOf(count, table->period)));
        }
    }
    return cyclePhaseColumn(days, period);
}

CycleColumns lineDayColumns(float days, CycleRemainders& kept) {
    if (days == kept.count + 1 && days < EXACT_WHOLE_LIMIT) {
        // The kept count is whole and below the limit, and so is days.
        kept.count = days;
        kept.physical = stepRemainder(kept.physical, PHYSICAL_DAYS);
        kept.sensitivity = stepRemainder(kept.sensitivity, SENSITIVITY_DAYS);
        kept.intellectual = stepRemainder(kept.intellectual, INTELLECTUAL_DAYS);
    } else if (days != kept.count) {
        int count = 0;
        if (!wholeDayCount(days, count)) return CycleColumns{};
        kept = CycleRemainders{days, remainderOf(count, PHYSICAL_DAYS), remainderOf(count, SENSITIVITY_DAYS),
                               remainderOf(count, INTELLECTUAL_DAYS)};
    }
    return CycleColumns{columnOf(PERIOD_TABLES.physical, kept.physical),
                        columnOf(PERIOD_TABLES.sensitivity, kept.sensitivity),
                        columnOf(PERIOD_TABLES.intellectual, kept.intellectual), true};
}

RemainderColumns remainderColumns() {
    return RemainderColumns{PERIOD_TABLES.physical.columns.data(), PERIOD_TABLES.sensitivity.columns.data(),
                            PERIOD_TABLES.intellectual.columns.data()};
}
