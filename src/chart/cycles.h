// The three cycles, one row each: everything that differs from one cycle to
// another. Their order is that of the symbols' precedence on a chart line,
// the legend, the CSV's and JSON's fields and the pictures' curves.
#pragma once
#include <array>
#include <cstdint>

#include "state/program_state.h"

constexpr int LARGEST_PERIOD = 33;

struct Cycle {
    char letter;            // its symbol on a chart line
    const char* name;       // as a picture's legend names it
    const char* fieldName;  // the stem of its CSV and JSON fields
    const char* legend;     // its line of the chart's legend
    float period;           // in days
    unsigned selectionBit;  // set in selectionBits of the selections that draw it
    float ChartRow::*column;
    // Its colour, 0xRRGGBB, in the pictures and on a colour terminal: Okabe
    // and Ito's vermillion, bluish green and blue stay apart for every
    // common kind of colour blindness.
    std::uint32_t colour;
    // The basic colour (0 black to 7 white) that stands for it on a terminal
    // of 8 colours, chosen by hand: the nearest would give two cycles cyan.
    int basicColour;
    // The column of each remainder of a whole day count by the period, as
    // cyclePosition (chart/cycle_position.h) gives it: the tests compare
    // the two for every whole count up to 200,000, before the birth date too.
    std::array<std::uint8_t, LARGEST_PERIOD> remainderColumns;
};

constexpr int CYCLE_COUNT = 3;

// clang-format off
constexpr Cycle CYCLES[CYCLE_COUNT] = {
    {'P', "Physical", "physical", "P... PHYSICAL (23-DAYS)", 23, 1, &ChartRow::physicalColumn, 0xD55E00, 1,
     {44, 48, 53, 57, 59, 61, 61, 60, 58, 55, 51, 46, 41, 36, 32, 29, 27, 26, 26, 28, 30, 34, 39}},
    {'S', "Sensitivity", "sensitivity", "S... SENSITIVITY (28-DAYS)", 28, 2, &ChartRow::sensitivityColumn, 0x009E73, 2,
     {44, 48, 51, 55, 58, 60, 61, 62, 61, 60, 58, 55, 51, 48, 44, 39, 36, 32, 29, 27, 26, 26, 26, 27, 29, 32, 36, 39}},
    {'I', "Intellectual", "intellectual", "I... INTELLECTUAL (33-DAYS)", 33, 4, &ChartRow::intellectualColumn, 0x0072B2, 4,
     {44, 47, 50, 53, 56, 58, 60, 61, 61, 61, 61, 59, 57, 55, 52, 49, 45, 42, 38, 35, 32, 30, 28, 26, 26, 26, 26, 27,
      29, 31, 34, 37, 40}},
};
// clang-format on

// The rows by name, for the places that speak of one cycle.
constexpr int PHYSICAL_CYCLE = 0;
constexpr int SENSITIVITY_CYCLE = 1;
constexpr int INTELLECTUAL_CYCLE = 2;
constexpr float PHYSICAL_PERIOD = CYCLES[PHYSICAL_CYCLE].period;
constexpr float SENSITIVITY_PERIOD = CYCLES[SENSITIVITY_CYCLE].period;
constexpr float INTELLECTUAL_PERIOD = CYCLES[INTELLECTUAL_CYCLE].period;

// The selections: the letter the request shows for each, and the bits of the
// cycles it draws, in the order of CycleSelection.
struct SelectionRow {
    CycleSelection selection;
    const char* letter;
    unsigned bits;
};
constexpr SelectionRow SELECTIONS[] = {
    {CycleSelection::Physical, "P", 1},
    {CycleSelection::Intellectual, "I", 4},
    {CycleSelection::Sensitivity, "S", 2},
    {CycleSelection::All, "A", 7},
};

constexpr const SelectionRow& selectionRow(CycleSelection selection) { return SELECTIONS[static_cast<int>(selection)]; }

// The selection draws the cycle of row `cycle`.
constexpr bool isSelected(CycleSelection selection, int cycle) {
    return (selectionRow(selection).bits & CYCLES[cycle].selectionBit) != 0;
}

// A cycle's period as a whole number of days, for the remainders of whole
// day counts.
constexpr int periodDays(const Cycle& cycle) { return static_cast<int>(cycle.period); }

// The remainder of a whole day count by a period, taken towards minus
// infinity, so that a count before the birth date finds its phase too.
constexpr int remainderOf(std::int32_t count, int period) {
    const int remainder = static_cast<int>(count % period);
    return remainder < 0 ? remainder + period : remainder;
}

// The remainder of the count one above.
constexpr int stepRemainder(int remainder, int period) { return remainder + 1 == period ? 0 : remainder + 1; }

// The cycle as a percentage, -100 to 100: the sine of the day's phase in the
// cycle, in double precision (the chart's column uses its own roundings).
double cycleValue(double days, double period);
// A critical day: the value is zero on it, or crosses zero before the next.
bool isCriticalDay(double days, double period);
// A peak: the value is above the day before's and not below the next day's,
// so that of two equal highest days the first is the peak. A low the same
// way down.
bool isPeakDay(double days, double period);
bool isLowDay(double days, double period);
