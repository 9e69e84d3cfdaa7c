// Fuzzes the line editor with random key sequences (extended keys included):
// no crash, the line never longer than 255 characters, the cursor always on
// the screen.
#include <cstdint>
#include <cstdlib>

#include "console/console_services.h"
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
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
            const Text line = editLine(console);
            if (line.size() > MAX_LINE_LENGTH) std::abort();
            checkCursor(console.screen);
            screenLineEnd(console);
        } catch (const InputEnded&) {
            checkCursor(console.screen);
            return 0;
        }
    }
}
