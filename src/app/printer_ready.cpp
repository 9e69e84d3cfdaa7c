/*
 * Draws the readiness box over the present screen and holds the program there until Enter is read.
 */
#include "app/printer_ready.h"

#include "app/box_drawing.h"

namespace {

constexpr int BOX_TOP_ROW = 16;
constexpr int BOX_LEFT_COLUMN = 23;
// The message has 31 characters; two blanks on either side make 35.
constexpr int BOX_INNER_WIDTH = 35;
constexpr int BOX_INNER_HEIGHT = 3;
constexpr int MESSAGE_ROW = 18;
constexpr int MESSAGE_COLUMN = 26;

}  // namespace

void waitForPrinterReady(ProgramState& state) {
    ConsoleServices& console = state.console;
    drawBox(console, BOX_TOP_ROW, BOX_LEFT_COLUMN, BOX_INNER_WIDTH, BOX_INNER_HEIGHT);
    writeLineAt(console, MESSAGE_ROW, MESSAGE_COLUMN, "Turn on printer and press ENTER");
    while (readKey(console) != characterText(ENTER_CODE)) {
    }
}
