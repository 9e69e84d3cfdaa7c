// The 80 x 25 code page 437 screen model with its cursor. Rows 1..24 are a
// ring of row slots, so that a scroll moves no cells, and each row carries
// what its readers (the transcript, the renderer) would otherwise find out by
// scanning it. Every write of cells goes through the procedures below, which
// keep those facts true.
#pragma once
#include <array>
#include <cstdint>

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;
constexpr int SCROLL_REGION_ROWS = 24;  // rows 1..24 scroll, row 25 never does
constexpr std::uint8_t BLANK = 32;

using ScreenRow = std::array<std::uint8_t, SCREEN_COLUMNS>;

struct RowFacts {
    // No cell past this column (0..80) holds anything but a blank.
    std::uint8_t length = 0;
    // The cells up to length are all codes 32..126, the same characters in
    // ASCII.
    bool ascii = true;
    // New whenever a cell of the row is written or the row is blanked: a
    // reader that saw the same stamp saw the same cells.
    std::uint64_t stamp = 0;
    // From this column on the row's letters are a chart line's cycle
    // letters, which a colour terminal shows in their cycles' colours; 0 for
    // a row without them. Any write of the row's cells clears it.
    std::uint8_t cycleLettersFrom = 0;
};

constexpr std::array<ScreenRow, SCREEN_ROWS> blankSlots() {
    std::array<ScreenRow, SCREEN_ROWS> slots{};
    for (ScreenRow& row : slots) row.fill(BLANK);
    return slots;
}

struct ScreenModel {
    // slots[rowSlot(row)]; row 25 is always the last slot.
    std::array<ScreenRow, SCREEN_ROWS> slots = blankSlots();
    std::array<RowFacts, SCREEN_ROWS> facts{};
    int top = 0;  // the slot of row 1; rows 2..24 follow round slots 0..23
    std::uint64_t lastStamp = 0;
    int row = 1;     // 1..25
    int column = 1;  // 1..81; 81 is the pending-wrap state after column 80
};

// The slot that holds row 1..25.
inline int rowSlot(const ScreenModel& screen, int row) {
    if (row > SCROLL_REGION_ROWS) return row - 1;
    const int slot = screen.top + row - 1;
    return slot >= SCROLL_REGION_ROWS ? slot - SCROLL_REGION_ROWS : slot;
}
inline const ScreenRow& rowCells(const ScreenModel& screen, int row) {
    return screen.slots[static_cast<std::size_t>(rowSlot(screen, row))];
}
inline const RowFacts& rowFacts(const ScreenModel& screen, int row) {
    return screen.facts[static_cast<std::size_t>(rowSlot(screen, row))];
}

// The length of the row with its trailing blanks cut, looking only at its
// cells up to length (the rest are blanks, as the row's facts say).
inline int trimmedLength(const ScreenRow& row, int length) {
    while (length > 0 && row[static_cast<std::size_t>(length - 1)] == BLANK) --length;
    return length;
}

// All 25 rows blank, the cursor at row 1, column 1.
void blankScreenModel(ScreenModel& screen);
// Rows 1..24 move up by one: row 1 is lost, row 24 becomes blank.
void scrollScreenModel(ScreenModel& screen);
// The rows above the cursor while a long output scrolls: rows 1..23, with
// the cursor on the blank row 24.
constexpr int ROWS_ABOVE_BOTTOM = SCROLL_REGION_ROWS - 1;
// The screen as writing rows line by line from row 24 leaves it: row k of
// 1..23 takes the codes from rowStarts[k - 1] up to one before rowStarts[k]
// (codes 32..126, at most 80 of them, then the line feed left out) with
// blanks after them, row 24 is blank, row 25 stays, and the cursor is at
// row 24, column 1.
void showScrolledRows(ScreenModel& screen, const char* const (&rowStarts)[ROWS_ABOVE_BOTTOM + 1]);
// Writes count codes into row from column on (the caller keeps them within
// the row), and notes whether they are ASCII.
void writeScreenCells(ScreenModel& screen, int row, int column, const std::uint8_t* codes, int count);
// The cells of row, open for the caller to write columns 1..lastColumn with
// codes 32..126 only (ascii true) or any codes (ascii false).
inline std::uint8_t* openRowForWriting(ScreenModel& screen, int row, int lastColumn, bool ascii) {
    const auto slot = static_cast<std::size_t>(rowSlot(screen, row));
    RowFacts& facts = screen.facts[slot];
    if (lastColumn > facts.length) facts.length = static_cast<std::uint8_t>(lastColumn);
    facts.ascii = facts.ascii && ascii;
    facts.stamp = ++screen.lastStamp;
    facts.cycleLettersFrom = 0;
    return screen.slots[slot].data();
}
// Marks the row, just written as a chart line, as holding cycle letters from
// the column on.
inline void markCycleLetters(ScreenModel& screen, int row, int fromColumn) {
    screen.facts[static_cast<std::size_t>(rowSlot(screen, row))].cycleLettersFrom =
        static_cast<std::uint8_t>(fromColumn);
}
