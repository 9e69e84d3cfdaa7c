// The 80 x 25 code page 437 screen model with its cursor.
#pragma once
#include <array>
#include <cstdint>

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;
constexpr int SCROLL_REGION_ROWS = 24;  // rows 1..24 scroll, row 25 never does
constexpr std::uint8_t BLANK = 32;

using ScreenRow = std::array<std::uint8_t, SCREEN_COLUMNS>;

struct ScreenModel {
    // cells[row - 1][column - 1]
    std::array<ScreenRow, SCREEN_ROWS> cells;
    int row = 1;     // 1..25
    int column = 1;  // 1..81; 81 is the pending-wrap state after column 80
};

void blankScreenModel(ScreenModel& screen);
