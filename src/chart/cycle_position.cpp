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

constexpr int LARGEST_PERIOD = 33;

// The column of each remainder of a period, as cyclePhaseColumn gives it
// (the tests compare the two for every whole count up to 200,000, before the
// birth date too): written out rather than worked out at the first chart
// line, where its 84 long double sines were a tenth of a short chart's run.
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
    {23, {44, 48, 53, 57, 59, 61, 61, 60, 58, 55, 51, 46, 41, 36, 32, 29, 27, 26, 26, 28, 30, 34, 39}},
    {28, {44, 48, 51, 55, 58, 60, 61, 62, 61, 60, 58, 55, 51, 48, 44, 39, 36, 32, 29, 27, 26, 26, 26, 27, 29, 32, 36,
          39}},
    {33, {44, 47, 50, 53, 56, 58, 60, 61, 61, 61, 61, 59, 57, 55, 52, 49, 45, 42, 38, 35, 32, 30, 28, 26, 26, 26, 26,
          27, 29, 31, 34, 37, 40}},
};
// clang-format on

constexpr const PeriodTables& periodTables() { return PERIOD_TABLES; }

const RemainderTable* tableFor(float period) {
    const PeriodTables& tables = periodTables();
    for (const RemainderTable* table : {&tables.physical, &tables.sensitivity, &tables.intellectual}) {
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

// The table's column for a whole count; the remainder taken towards minus
// infinity, so that a count before the birth date finds its phase too. The
// period is the table's own; given as a constant, the remainder is a
// multiplication.
int columnOfCount(const RemainderTable& table, int count, int period) {
    int remainder = count % period;
    if (remainder < 0) remainder += period;
    return table.columns[static_cast<std::size_t>(remainder)];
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
    int count = 0;
    if (wholeDayCount(days, count)) {
        if (const RemainderTable* table = tableFor(period)) {
            return static_cast<float>(columnOfCount(*table, count, table->period));
        }
    }
    return cyclePhaseColumn(days, period);
}

namespace {

int stepRemainder(int remainder, int period) { return remainder + 1 == period ? 0 : remainder + 1; }

int remainderOf(int count, int period) {
    const int remainder = count % period;
    return remainder < 0 ? remainder + period : remainder;
}

}  // namespace

bool lineDayColumns(float days, CycleRemainders& kept, CycleColumns& columns) {
    if (days == kept.count + 1 && days < EXACT_WHOLE_LIMIT) {
        // The kept count is whole and below the limit, and so is days.
        kept.count = days;
        kept.physical = stepRemainder(kept.physical, 23);
        kept.sensitivity = stepRemainder(kept.sensitivity, 28);
        kept.intellectual = stepRemainder(kept.intellectual, 33);
    } else if (days != kept.count) {
        int count = 0;
        if (!wholeDayCount(days, count)) return false;
        kept = CycleRemainders{days, remainderOf(count, 23), remainderOf(count, 28), remainderOf(count, 33)};
    }
    const PeriodTables& tables = periodTables();
    columns.physical = tables.physical.columns[static_cast<std::size_t>(kept.physical)];
    columns.sensitivity = tables.sensitivity.columns[static_cast<std::size_t>(kept.sensitivity)];
    columns.intellectual = tables.intellectual.columns[static_cast<std::size_t>(kept.intellectual)];
    return true;
}
