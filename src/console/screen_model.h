// The 80 x 25 code page 437 screen model with its cursor, and the record of
// function pointers through which a display (the real terminal, a transcript,
// a test) is told what happens to it.
#pragma once
#include <array>
#include <cstdint>

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;
constexpr int SCROLL_REGION_ROWS = 24;  // rows 1..24 scroll, row 25 never does
constexpr std::uint8_t BLANK = 32;

using ScreenRow = std::array<std::uint8_t, SCREEN_COLUMNS>;

struct ScreenModel {
    std::array<ScreenRow, SCREEN_ROWS> cells;  // cells[row - 1][column - 1]
    int row = 1;     // 1..25
    int column = 1;  // 1..81; 81 is the pending-wrap state after column 80
};

// Every hook may be null. The hooks are called before the model changes, so
// that a display sees the rows as they were.
struct Display {
    void* context = nullptr;
    // Rows 1..24 are about to move up by one; row 1 is lost.
    void (*rowsScrolling)(void* context, const ScreenModel& screen) = nullptr;
    // The whole screen is about to be blanked.
    void (*screenClearing)(void* context, const ScreenModel& screen) = nullptr;
    // Show the model as it is now (the program is about to wait).
    void (*present)(void* context, const ScreenModel& screen) = nullptr;
    // Sound the bell.
    void (*bell)(void* context) = nullptr;
    // False when standard output is not a terminal (no one to answer a prompt
    // of the fatal report).
    bool interactive = true;
};

void blankScreenModel(ScreenModel& screen);
