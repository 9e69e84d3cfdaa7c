/*
 * Changes the screen model's cells together with the row facts that its readers rely on. Blanking,
 * scrolling and showing rows go through blankSlot, which gives a slot a fresh stamp, while
 * writeScreenCells relies on openRowForWriting for that.
 */
#include "state/screen_model.h"

#include <cstring>

namespace {

void blankSlot(ScreenModel& screen, int slot) {
    screen.slots[static_cast<std::size_t>(slot)].fill(BLANK);
    screen.facts[static_cast<std::size_t>(slot)] = RowFacts{0, true, ++screen.lastStamp};
}

bool allAscii(const std::uint8_t* codes, int count) {
    // One test over the run, which the compiler does many codes at a time.
    unsigned notAscii = 0;
    // Codes below 32 wrap round: 31 gives 255 and 127 gives 95, both refused, while 32..126 give
    // 0..94.
    for (int i = 0; i < count; ++i) notAscii |= static_cast<unsigned>(static_cast<std::uint8_t>(codes[i] - 32) >= 95);
    return notAscii == 0;
}

}  // namespace

void blankScreenModel(ScreenModel& screen) {
    screen.top = 0;
    for (int slot = 0; slot < SCREEN_ROWS; ++slot) blankSlot(screen, slot);
    screen.row = 1;
    screen.column = 1;
}

void scrollScreenModel(ScreenModel& screen) {
    // The old row 1 becomes the new row 24.
    const int lost = screen.top;
    screen.top = lost + 1 == SCROLL_REGION_ROWS ? 0 : lost + 1;
    // With top moved on, rowSlot now gives row 24 the slot that row 1 had.
    blankSlot(screen, lost);
}

void showScrolledRows(ScreenModel& screen, const char* const (&rowStarts)[ROWS_ABOVE_BOTTOM + 1]) {
    screen.top = 0;
    for (int slot = 0; slot < ROWS_ABOVE_BOTTOM; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        const auto length = static_cast<std::size_t>(rowStarts[index + 1] - rowStarts[index] - 1);
        // Blanking first clears the cells past the new text and sets ascii true, which codes
        // 32..126 leave true.
        blankSlot(screen, slot);
        std::memcpy(screen.slots[index].data(), rowStarts[index], length);
        screen.facts[index].length = static_cast<std::uint8_t>(length);
    }
    blankSlot(screen, SCROLL_REGION_ROWS - 1);
    screen.row = SCROLL_REGION_ROWS;
    screen.column = 1;
}

void writeScreenCells(ScreenModel& screen, int row, int column, const std::uint8_t* codes, int count) {
    if (count <= 0) return;
    // Column 10 with 5 codes fills cells 9..13 and makes length at least 14.
    std::uint8_t* cells = openRowForWriting(screen, row, column + count - 1, allAscii(codes, count));
    std::memcpy(cells + column - 1, codes, static_cast<std::size_t>(count));
}
