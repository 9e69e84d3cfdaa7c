// Fuzzes the line editor with random key sequences (extended keys included):
// no crash, the line never longer than 255 characters, the cursor always on
// the screen, the line as shown the line returned.
#include <cstdint>
#include <cstdlib>

#include "console/console_operations.h"
#include "console/line_editor.h"
#include "state/program_error.h"

namespace {

struct Keys {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t next = 0;
};

bool takeKey(void* context, Text& key) {
    Keys& keys = *static_cast<Keys*>(context);
    if (keys.next >= keys.size) return false;
    const std::uint8_t code = keys.data[keys.next++];
    key.assign(1, static_cast<char>(code));
    if (code == 0 && keys.next < keys.size) key += static_cast<char>(keys.data[keys.next++]);
    if (code == 3) key = "x";  // Ctrl+C ends the program; keep the storm going
    return true;
}

void waitForKey(void* context) {
    Keys& keys = *static_cast<Keys*>(context);
    if (keys.next >= keys.size) throw InputEnded{};
}

void checkCursor(const ScreenModel& screen) {
    if (screen.row < 1 || screen.row > SCREEN_ROWS || screen.column < 1 || screen.column > SCREEN_COLUMNS + 1) {
        std::abort();
    }
}

}  // namespace

// What one input may cost: as many keys as fill a line of 255 characters
// and edit it over again. Longer inputs find nothing new and only slow the
// fuzzer down, as every key redraws the line.
constexpr std::size_t MAX_INPUT_BYTES = 640;

// A line that cannot have scrolled the screen stands on it from where it
// began: the cells that the editor drew as the keys changed it.
void checkLineShown(const ConsoleServices& console, int startRow, int startColumn, const Text& line) {
    const std::size_t first = static_cast<std::size_t>((startRow - 1) * SCREEN_COLUMNS + startColumn - 1);
    if (first + MAX_LINE_LENGTH + 1 > static_cast<std::size_t>(SCROLL_REGION_ROWS - 1) * SCREEN_COLUMNS) return;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::size_t cell = first + i;
        const ScreenRow& row = rowCells(console.screen, static_cast<int>(cell / SCREEN_COLUMNS) + 1);
        if (row[cell % SCREEN_COLUMNS] != static_cast<std::uint8_t>(line[i])) {
            std::abort();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    if (size > MAX_INPUT_BYTES) size = MAX_INPUT_BYTES;
    Keys keys{data + 2, size - 2};
    ConsoleServices console;
    blankScreenModel(console.screen);
    console.screen.row = 1 + data[0] % SCREEN_ROWS;
    console.screen.column = 1 + data[1] % SCREEN_COLUMNS;
    console.keyboard.context = &keys;
    console.keyboard.takeKey = takeKey;
    console.keyboard.waitForKey = waitForKey;
    // Enter ends a line; edit line after line until the keys run out.
    for (;;) {
        try {
            const int startRow = console.screen.row;
            const int startColumn = console.screen.column;
            const Text line = editLine(console);
            if (line.size() > MAX_LINE_LENGTH) std::abort();
            checkLineShown(console, startRow, startColumn, line);
            checkCursor(console.screen);
            screenLineEnd(console);
        } catch (const InputEnded&) {
            checkCursor(console.screen);
            return 0;
        }
    }
}
