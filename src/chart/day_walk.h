// Chart lines whose row state stays whole numbers that a float holds exactly:
// stepped in integers, many lines at a time. Each line's date, weekday,
// birthday test and cycle columns are the values that nextChartRow,
// isBirthdayRow and plotChartLine give, and the row state is written back
// after the last line as they leave it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "chart/chart_rows.h"
#include "state/program_state.h"

// One line: its date, weekday (0 for Sunday to 6), whether it is a birthday,
// its day count, and the remainders of the count by the three periods with
// their columns (26 to 62), whatever the selection.
struct WholeLine {
    std::int32_t year;
    std::int32_t dayCount;
    std::uint8_t month, day, weekday;
    bool birthday;
    std::uint8_t physical, sensitivity, intellectual;
    std::uint8_t physicalRemainder, sensitivityRemainder, intellectualRemainder;
};

// The row state in integers. The month's length is kept for the month and
// year it was worked out for, as the row state keeps it.
struct WholeRows {
    std::int32_t day, month, year, weekday;
    std::int32_t dayCount, daysSinceBirth;
    std::int32_t lengthMonth, lengthYear, monthLength;
    std::int32_t physical, sensitivity, intellectual;  // the day count's remainders
    std::int32_t birthMonth, birthDay;                 // 0 when not whole: no line matches
    std::int32_t daysInMonth[13];
};

// The row state (between two lines of a chart) in rows, when it is whole and
// the next `lines` lines keep every value exact; false otherwise, and those
// lines are left to nextChartRow.
bool startWholeRows(const ProgramState& state, std::uint64_t lines, WholeRows& rows);

// The next count lines into lines[0..count).
void stepWholeLines(WholeRows& rows, WholeLine* lines, std::size_t count);

// The row state as stepping and plotting the lines leaves it; last is the
// last line stepped.
void storeWholeRows(ProgramState& state, const WholeRows& rows, const WholeLine& last);

// Lines stepped in integers at a time, and the lines stepped one by one after
// a stretch that could not be.
constexpr std::uint64_t WHOLE_STRETCH = 512;

// Every line of a chart whose rows were started (startChartRows): the
// stretches that can be stepped in integers go to writeWhole(line, index),
// the other lines, each after its nextChartRow, to writeStepped(index). The
// first line is always stepped one by one, since it settles the row state;
// wholeAllowed false steps them all so.
template <typename WriteWhole, typename WriteStepped>
void walkChartLines(ProgramState& state, std::uint64_t lines, bool wholeAllowed, WriteWhole writeWhole,
                    WriteStepped writeStepped) {
    WholeLine stepped[WHOLE_STRETCH];
    for (std::uint64_t index = 0; index < lines;) {
        const std::uint64_t count = std::min(lines - index, WHOLE_STRETCH);
        WholeRows whole;
        if (wholeAllowed && index > 0 && startWholeRows(state, count, whole)) {
            stepWholeLines(whole, stepped, count);
            for (std::uint64_t i = 0; i < count; ++i) writeWhole(stepped[i], index + i);
            storeWholeRows(state, whole, stepped[count - 1]);
            index += count;
            continue;
        }
        for (const std::uint64_t end = index == 0 ? 1 : index + count; index < end; ++index) {
            nextChartRow(state);
            writeStepped(index);
        }
    }
}
