/*
 * Runs the screen and key operations on the console record, whose screen model holds the cells and
 * the cursor while optional callbacks reach the display and keyboard. Text goes into the model,
 * and line ends advance the cursor or scroll; readKey presents the model before it looks for a
 * key.
 */
#include "console/console_operations.h"

#include <algorithm>

#include "state/program_error.h"

namespace {

// The callback runs before the model scrolls, so it still sees the row about to leave.
void scrollRegionUp(ConsoleServices& console) {
    ScreenModel& screen = console.screen;
    if (console.display.rowsScrolling) {
        try {
            console.display.rowsScrolling(console.display.context, screen);
        } catch (const BreakRequest&) {
            // The display has scrolled already: the line end is finished, so
            // that "*Break*" goes on the new line, not over the last one.
            scrollScreenModel(screen);
            throw;
        }
    }
    scrollScreenModel(screen);
}

Text takeKeyNow(ConsoleServices& console) {
    Text key;
    if (console.keyboard.takeKey && console.keyboard.takeKey(console.keyboard.context, key)) {
        if (key.size() == 1 && codeAt(key, 0) == CTRL_C_CODE) throw BreakRequest{};
        return key;
    }
    return Text();
}

}  // namespace

void clearScreen(ConsoleServices& console) {
    if (console.display.screenClearing) console.display.screenClearing(console.display.context, console.screen);
    blankScreenModel(console.screen);
}

// A position out of range raises the error before the cursor changes.
void moveCursor(ConsoleServices& console, int row, int column) {
    if (row < 1 || row > SCREEN_ROWS || column < 1 || column > SCREEN_COLUMNS) {
        raiseProgramError(ILLEGAL_FUNCTION_CALL);
    }
    console.screen.row = row;
    console.screen.column = column;
}

Text readKey(ConsoleServices& console) {
    if (console.display.present) console.display.present(console.display.context, console.screen);
    // An empty text means no key yet, so waitForKey may return without one and the loop tries
    // again. Without that callback, waiting could never end, hence InputEnded.
    for (;;) {
        Text key = takeKeyNow(console);
        if (!key.empty()) return key;
        if (!console.keyboard.waitForKey) throw InputEnded{};
        console.keyboard.waitForKey(console.keyboard.context);
    }
}

void serviceConsoleEvents(ConsoleServices& console) {
    if (console.keyboard.serviceEvents) console.keyboard.serviceEvents(console.keyboard.context);
}

void soundBell(ConsoleServices& console) {
    if (console.display.bell) console.display.bell(console.display.context);
}

void screenLineEnd(ConsoleServices& console) {
    ScreenModel& screen = console.screen;
    screen.column = 1;
    // Row 25 is turned into 24 first, so the next test scrolls instead of stepping past the last
    // row.
    if (screen.row == SCREEN_ROWS) screen.row = SCROLL_REGION_ROWS;
    if (screen.row == SCROLL_REGION_ROWS) {
        scrollRegionUp(console);
    } else {
        ++screen.row;
    }
}

// Five characters at column 79: two fill the row and leave column 81, then a line end comes and
// the other three start at column 1, leaving the cursor at column 4. The line end waits for a
// further character, so text ending in column 80 does not scroll by itself.
void putScreenCharacters(ConsoleServices& console, const Text& text) {
    // By the writing rule, one run per row: as much as fits from the cursor.
    ScreenModel& screen = console.screen;
    std::size_t done = 0;
    while (done < text.size()) {
        if (screen.column > SCREEN_COLUMNS) screenLineEnd(console);
        const std::size_t room = static_cast<std::size_t>(SCREEN_COLUMNS - screen.column + 1);
        const std::size_t count = std::min(room, text.size() - done);
        writeScreenCells(screen, screen.row, screen.column, reinterpret_cast<const std::uint8_t*>(text.data()) + done,
                         static_cast<int>(count));
        screen.column += static_cast<int>(count);
        done += count;
    }
}
