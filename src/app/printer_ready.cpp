#include "app/printer_ready.h"

#include "console/output_target.h"

namespace {

constexpr int BOX_TOP_ROW = 16;
constexpr int BOX_BOTTOM_ROW = 20;
constexpr int BOX_LEFT_COLUMN = 23;
constexpr int BOX_INNER_WIDTH = 35;
constexpr int MESSAGE_ROW = 18;
constexpr int MESSAGE_COLUMN = 26;

constexpr int TOP_LEFT = 201, HORIZONTAL = 205, TOP_RIGHT = 187;
constexpr int VERTICAL = 186, BOTTOM_LEFT = 200, BOTTOM_RIGHT = 188;

Text boxRow(int left, int fill, int right) {
    return characterText(left) + Text(BOX_INNER_WIDTH, static_cast<char>(fill)) + characterText(right);
}

void writeAt(ConsoleServices& console, int row, int column, const Text& text) {
    moveCursor(console, row, column);
    writeText(screenTarget(console), text);
    endLine(screenTarget(console));
}

}  // namespace

void waitForPrinterReady(ProgramState& state) {
    ConsoleServices& console = state.console;
    writeAt(console, BOX_TOP_ROW, BOX_LEFT_COLUMN, boxRow(TOP_LEFT, HORIZONTAL, TOP_RIGHT));
    for (int row = BOX_TOP_ROW + 1; row < BOX_BOTTOM_ROW; ++row) {
        writeAt(console, row, BOX_LEFT_COLUMN, boxRow(VERTICAL, BLANK, VERTICAL));
    }
    writeAt(console, BOX_BOTTOM_ROW, BOX_LEFT_COLUMN, boxRow(BOTTOM_LEFT, HORIZONTAL, BOTTOM_RIGHT));
    writeAt(console, MESSAGE_ROW, MESSAGE_COLUMN, "Turn on printer and press ENTER");
    while (readKey(console) != characterText(ENTER_CODE)) {
    }
}
