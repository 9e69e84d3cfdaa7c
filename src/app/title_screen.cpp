/*
 * Draws the boxed title with its version and two centred notices, then waits for the space bar.
 */
#include "app/box_drawing.h"
#include "app/program_screens.h"

namespace {

// A text of this length is centred on column 40 when it starts here.
constexpr int centredColumn(std::size_t length) { return 40 - static_cast<int>(length - 1) / 2; }

// Ties the start column to the text's length: 40 - 34 / 2 = 23. A notice of another length fails
// to compile.
static_assert(sizeof FIRST_NOTICE_TEXT - 1 == 35 && centredColumn(35) == 23);
static_assert(sizeof SECOND_NOTICE_TEXT - 1 == 37 && centredColumn(37) == 22);

}  // namespace

void showTitleScreen(ConsoleServices& console) {
    clearScreen(console);
    drawBox(console, 5, 12, 54, 13);
    writeLineAt(console, 11, 34, TITLE_TEXT);
    writeLineAt(console, 13, 34, VERSION_TEXT);
    writeLineAt(console, 16, centredColumn(sizeof FIRST_NOTICE_TEXT - 1), FIRST_NOTICE_TEXT);
    writeLineAt(console, 18, centredColumn(sizeof SECOND_NOTICE_TEXT - 1), SECOND_NOTICE_TEXT);
    writeLineAt(console, 22, 27, SPACE_BAR_TEXT);
    // Keys other than a single blank are read and dropped.
    while (readKey(console) != " ") {
    }
}
