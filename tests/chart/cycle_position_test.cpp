#include "chart/cycle_position.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

TEST(CyclePosition, TwoPiIsTheFloatNearest628318) {
    EXPECT_EQ(static_cast<double>(TWO_PI), 6.28318023681640625);
    EXPECT_NE(TWO_PI, static_cast<float>(2 * std::numbers::pi));
}

struct ColumnCase {
    float days;
    float period;
    float column;
};

TEST(CyclePosition, KnownColumns) {
    const ColumnCase cases[] = {
        {0, PHYSICAL_PERIOD, 44},
        {0, SENSITIVITY_PERIOD, 44},
        {0, INTELLECTUAL_PERIOD, 44},
        {23, PHYSICAL_PERIOD, 44},
        {56, SENSITIVITY_PERIOD, 44},
        {99, INTELLECTUAL_PERIOD, 44},
        {7, SENSITIVITY_PERIOD, 62},
        {14, SENSITIVITY_PERIOD, 44},
        {21, SENSITIVITY_PERIOD, 26},
        {1, PHYSICAL_PERIOD, 48},
        {6, PHYSICAL_PERIOD, 61},
        {17, PHYSICAL_PERIOD, 26},
        {22, PHYSICAL_PERIOD, 39},
        {24, PHYSICAL_PERIOD, 48},
        {1, INTELLECTUAL_PERIOD, 47},
        {23, INTELLECTUAL_PERIOD, 26},
        {32, INTELLECTUAL_PERIOD, 40},
        // Single-precision intermediates would give 47 and 40 here.
        {57345, SENSITIVITY_PERIOD, 48},
        {57359, SENSITIVITY_PERIOD, 39},
        // Without the rounding of the sine to float this would be 61.
        {35, SENSITIVITY_PERIOD, 62},
        // Before the birth date the phase counts back from the period's end.
        {-7, SENSITIVITY_PERIOD, 26},
        {-21, SENSITIVITY_PERIOD, 62},
        {-1, PHYSICAL_PERIOD, 39},
        {-22, PHYSICAL_PERIOD, 48},
        {-33, INTELLECTUAL_PERIOD, 44},
        {-1, INTELLECTUAL_PERIOD, 40},
    };
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(cyclePosition(c.days, c.period), c.column) << c.days << " of " << c.period;
    }
}

// The column of every remainder of the three periods, worked out apart from
// the program (the angle, sine and column each stored in single precision,
// the rest in long double, the remainder taken with fmodl).
constexpr int PHYSICAL_COLUMNS[23] = {44, 48, 53, 57, 59, 61, 61, 60, 58, 55, 51, 46,
                                      41, 36, 32, 29, 27, 26, 26, 28, 30, 34, 39};
constexpr int SENSITIVITY_COLUMNS[28] = {44, 48, 51, 55, 58, 60, 61, 62, 61, 60, 58, 55, 51, 48,
                                         44, 39, 36, 32, 29, 27, 26, 26, 26, 27, 29, 32, 36, 39};
constexpr int INTELLECTUAL_COLUMNS[33] = {44, 47, 50, 53, 56, 58, 60, 61, 61, 61, 61, 59, 57, 55, 52, 49, 45,
                                          42, 38, 35, 32, 30, 28, 26, 26, 26, 26, 27, 29, 31, 34, 37, 40};

struct PeriodColumns {
    float period;
    const int* columns;
};
constexpr PeriodColumns PERIOD_COLUMNS[] = {{PHYSICAL_PERIOD, PHYSICAL_COLUMNS},
                                            {SENSITIVITY_PERIOD, SENSITIVITY_COLUMNS},
                                            {INTELLECTUAL_PERIOD, INTELLECTUAL_COLUMNS}};

// The column the cycles' remainder tables hold for a whole day count of the
// period's cycle.
float tableColumn(int days, float period) {
    for (const Cycle& cycle : CYCLES) {
        if (cycle.period == period)
            return cycle.remainderColumns[static_cast<std::size_t>(remainderOf(days, periodDays(cycle)))];
    }
    return NAN;
}

TEST(CyclePosition, EveryWholeDayCountUpTo200000) {
    for (const PeriodColumns& cycle : PERIOD_COLUMNS) {
        const int p = static_cast<int>(cycle.period);
        int failures = 0;
        for (int days = 0; days <= 200000 && failures < 10; ++days) {
            const float expected = static_cast<float>(cycle.columns[days % p]);
            const float column = cyclePosition(static_cast<float>(days), cycle.period);
            const float table = tableColumn(days, cycle.period);
            if (column != expected || table != expected) {
                ADD_FAILURE() << days << " of " << p << ": " << column << " (from the table " << table << "), not "
                              << expected;
                ++failures;
            }
        }
    }
}

TEST(CyclePosition, NegativeDayCountsFollowTheRemainderToo) {
    for (const PeriodColumns& cycle : PERIOD_COLUMNS) {
        const int p = static_cast<int>(cycle.period);
        int failures = 0;
        for (int days = -1; days >= -200000 && failures < 10; --days) {
            const float expected = static_cast<float>(cycle.columns[((days % p) + p) % p]);
            const float column = cyclePosition(static_cast<float>(days), cycle.period);
            if (column != expected || tableColumn(days, cycle.period) != expected) {
                ADD_FAILURE() << days << " of " << p << ": " << column << " not " << expected;
                ++failures;
            }
        }
    }
}

// Fractions, other periods and counts from 2^24 on, where floats are no longer
// all whole and the quotient's rounding matters, take the sine itself. The
// columns were worked out apart from the program in long double (the quotient
// too, so that its rounding above 2^64 is the one the chart defines).
TEST(CyclePosition, OutsideTheRemainderTableTheSineDecides) {
    const ColumnCase cases[] = {
        {2.5f, PHYSICAL_PERIOD, 55},
        {0.5f, PHYSICAL_PERIOD, 46},
        {6.75f, PHYSICAL_PERIOD, 61},
        {418.5f, PHYSICAL_PERIOD, 60},
        {-0.5f, PHYSICAL_PERIOD, 41},
        {3.5f, SENSITIVITY_PERIOD, 56},
        {7.25f, SENSITIVITY_PERIOD, 61},
        {20.9f, SENSITIVITY_PERIOD, 26},
        {27.99f, SENSITIVITY_PERIOD, 43},
        {1000.3f, SENSITIVITY_PERIOD, 26},
        {-0.25f, SENSITIVITY_PERIOD, 42},
        {-6.5f, SENSITIVITY_PERIOD, 26},
        {16.5f, INTELLECTUAL_PERIOD, 44},
        {100.125f, INTELLECTUAL_PERIOD, 47},
        {1.14f, INTELLECTUAL_PERIOD, 47},
        {0.001f, INTELLECTUAL_PERIOD, 44},
        {5, 7, 26},
        {40, 29.5f, 58},
        {16777215, PHYSICAL_PERIOD, 57},
        {-16777215, INTELLECTUAL_PERIOD, 38},
        {16777216, PHYSICAL_PERIOD, 59},
        {-16777216, SENSITIVITY_PERIOD, 26},
        {1e9f, INTELLECTUAL_PERIOD, 61},
        {1e20f, SENSITIVITY_PERIOD, 26},
        {-3e12f, PHYSICAL_PERIOD, 59},
    };
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(cyclePosition(c.days, c.period), c.column) << c.days << " of " << c.period;
    }
}

TEST(CyclePosition, InputsWithoutAPhaseStayOnTheChart) {
    EXPECT_EQ(cyclePosition(INFINITY, SENSITIVITY_PERIOD), 44);
    EXPECT_EQ(cyclePosition(-INFINITY, PHYSICAL_PERIOD), 44);
    EXPECT_EQ(cyclePosition(NAN, INTELLECTUAL_PERIOD), 44);
    EXPECT_EQ(cyclePosition(5, 0), 44);
    EXPECT_EQ(cyclePosition(0, 0), 44);
    const float extremes[] = {FLT_MAX,      -FLT_MAX,      1e30f, 16777217.0f, FLT_MIN, -FLT_MIN,
                              FLT_TRUE_MIN, -FLT_TRUE_MIN, 0.5f,  -0.5f,       1e-30f,  -1e-30f};
    for (float days : extremes) {
        const float column = cyclePosition(days, SENSITIVITY_PERIOD);
        EXPECT_TRUE(column == std::floor(column) && column >= 26 && column <= 62) << days << ": " << column;
    }
}

// The remainders kept from line to line give the columns cyclePosition gives
// the count afresh, for every whole count within 2^24: counts one above the
// last step them on, anything else (a jump, the same count, a fraction, the
// edges of 2^24, no number) starts from the count again.
TEST(CyclePosition, KeptRemaindersGiveTheColumnsOfEveryCount) {
    std::vector<float> counts;
    for (int days = -2000; days <= 2000; ++days) counts.push_back(static_cast<float>(days));
    for (float days :
         {5.0f,        5.0f,        4.0f,        100.5f,      101.5f,       102.0f,       103.0f,       16777213.0f,
          16777214.0f, 16777215.0f, 16777216.0f, 16777217.0f, -16777216.0f, -16777215.0f, -16777214.0f, NAN,
          7.0f,        INFINITY,    8.0f,        -INFINITY,   9.0f,         10.0f})
        counts.push_back(days);
    // A walk of mostly single steps, with jumps and fractions between.
    std::mt19937 random(14);
    float days = -50000;
    for (int i = 0; i < 200000; ++i) {
        const unsigned kind = random() % 64;
        if (kind == 0) {
            days = static_cast<float>(static_cast<int>(random() % 2000000) - 1000000);
        } else if (kind == 1) {
            days += 0.25f;
        } else {
            days += 1;
        }
        counts.push_back(days);
    }
    CycleRemainders kept;
    int failures = 0;
    for (float count : counts) {
        const bool whole = count == std::floor(count) && std::fabs(count) < 16777216.0f;
        int expected[CYCLE_COUNT], got[CYCLE_COUNT];
        const bool lineWhole = lineDayRemainders(count, kept);
        for (int c = 0; c < CYCLE_COUNT; ++c) {
            expected[c] = static_cast<int>(cyclePosition(count, CYCLES[c].period));
            got[c] = CYCLES[c].remainderColumns[static_cast<std::size_t>(kept.remainder[c])];
        }
        if (lineWhole != whole ||
            (whole && (got[0] != expected[0] || got[1] != expected[1] || got[2] != expected[2]))) {
            ADD_FAILURE() << count << ": " << got[0] << " " << got[1] << " " << got[2] << " not " << expected[0] << " "
                          << expected[1] << " " << expected[2];
            if (++failures == 10) break;
        }
    }
}

}  // namespace
