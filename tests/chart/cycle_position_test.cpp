#include "chart/cycle_position.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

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
        {0, PHYSICAL_PERIOD, 44},       {0, SENSITIVITY_PERIOD, 44},
        {0, INTELLECTUAL_PERIOD, 44},   {23, PHYSICAL_PERIOD, 44},
        {56, SENSITIVITY_PERIOD, 44},   {99, INTELLECTUAL_PERIOD, 44},
        {7, SENSITIVITY_PERIOD, 62},    {14, SENSITIVITY_PERIOD, 44},
        {21, SENSITIVITY_PERIOD, 26},   {1, PHYSICAL_PERIOD, 48},
        {6, PHYSICAL_PERIOD, 61},       {17, PHYSICAL_PERIOD, 26},
        {22, PHYSICAL_PERIOD, 39},      {24, PHYSICAL_PERIOD, 48},
        {1, INTELLECTUAL_PERIOD, 47},   {23, INTELLECTUAL_PERIOD, 26},
        {32, INTELLECTUAL_PERIOD, 40},
        // Single-precision intermediates would give 47 and 40 here.
        {57345, SENSITIVITY_PERIOD, 48}, {57359, SENSITIVITY_PERIOD, 39},
        // Without the rounding of the sine to float this would be 61.
        {35, SENSITIVITY_PERIOD, 62},
        // Before the birth date the phase counts back from the period's end.
        {-7, SENSITIVITY_PERIOD, 26},   {-21, SENSITIVITY_PERIOD, 62},
        {-1, PHYSICAL_PERIOD, 39},      {-22, PHYSICAL_PERIOD, 48},
        {-33, INTELLECTUAL_PERIOD, 44}, {-1, INTELLECTUAL_PERIOD, 40},
    };
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(cyclePosition(c.days, c.period), c.column) << c.days << " of " << c.period;
    }
}

TEST(CyclePosition, EveryWholeDayCountUpTo200000) {
    const float periods[] = {PHYSICAL_PERIOD, SENSITIVITY_PERIOD, INTELLECTUAL_PERIOD};
    for (float period : periods) {
        const int p = static_cast<int>(period);
        bool reached26 = false;
        int failures = 0;
        for (int days = 0; days <= 200000 && failures < 10; ++days) {
            const float column = cyclePosition(static_cast<float>(days), period);
            const int remainder = days % p;
            const float first = cyclePosition(static_cast<float>(remainder), period);
            const bool whole = column == std::floor(column) && column >= 26 && column <= 62;
            const bool extremeOk = column != 62 || (p == 28 && remainder == 7);
            // The remainder table gives what the sine itself gives.
            const bool sineOk = column == cyclePhaseColumn(static_cast<float>(days), period);
            if (!whole || !extremeOk || column != first || !sineOk) {
                ADD_FAILURE() << days << " of " << p << ": " << column << " (remainder "
                              << remainder << " gives " << first << ")";
                ++failures;
            }
            if (column == 26) reached26 = true;
        }
        // All three cycles reach 26, not only the 28-day one.
        EXPECT_TRUE(reached26) << p;
    }
}

TEST(CyclePosition, NegativeDayCountsFollowTheRemainderToo) {
    const float periods[] = {PHYSICAL_PERIOD, SENSITIVITY_PERIOD, INTELLECTUAL_PERIOD};
    for (float period : periods) {
        const int p = static_cast<int>(period);
        int failures = 0;
        for (int days = -1; days >= -200000 && failures < 10; --days) {
            const int remainder = ((days % p) + p) % p;
            const float column = cyclePosition(static_cast<float>(days), period);
            const float expected = cyclePosition(static_cast<float>(remainder), period);
            if (column != expected || column != cyclePhaseColumn(static_cast<float>(days), period)) {
                ADD_FAILURE() << days << " of " << p << ": " << column << " not " << expected;
                ++failures;
            }
        }
    }
}

// Fractions, other periods and counts from 2^24 on, where floats are no longer
// all whole and the quotient's rounding matters, take the sine itself.
TEST(CyclePosition, OutsideTheRemainderTableTheSineDecides) {
    const ColumnCase cases[] = {
        {2.5f, PHYSICAL_PERIOD, 0},       {-0.25f, SENSITIVITY_PERIOD, 0},
        {5, 7, 0},                        {40, 29.5f, 0},
        {16777215, PHYSICAL_PERIOD, 0},   {-16777215, INTELLECTUAL_PERIOD, 0},
        {16777216, PHYSICAL_PERIOD, 0},   {-16777216, SENSITIVITY_PERIOD, 0},
        {1e9f, INTELLECTUAL_PERIOD, 0},   {1e20f, SENSITIVITY_PERIOD, 0},
        {-3e12f, PHYSICAL_PERIOD, 0},
    };
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(cyclePosition(c.days, c.period), cyclePhaseColumn(c.days, c.period))
            << c.days << " of " << c.period;
    }
}

TEST(CyclePosition, InputsWithoutAPhaseStayOnTheChart) {
    EXPECT_EQ(cyclePosition(INFINITY, SENSITIVITY_PERIOD), 44);
    EXPECT_EQ(cyclePosition(-INFINITY, PHYSICAL_PERIOD), 44);
    EXPECT_EQ(cyclePosition(NAN, INTELLECTUAL_PERIOD), 44);
    EXPECT_EQ(cyclePosition(5, 0), 44);
    EXPECT_EQ(cyclePosition(0, 0), 44);
    const float extremes[] = {FLT_MAX, -FLT_MAX, 1e30f, 16777217.0f, FLT_MIN, -FLT_MIN,
                              FLT_TRUE_MIN, -FLT_TRUE_MIN, 0.5f, -0.5f, 1e-30f, -1e-30f};
    for (float days : extremes) {
        const float column = cyclePosition(days, SENSITIVITY_PERIOD);
        EXPECT_TRUE(column == std::floor(column) && column >= 26 && column <= 62)
            << days << ": " << column;
    }
}

}  // namespace
