/*
 * Composes each row of a box as one text and writes it after a cursor move, so a box takes
 * innerHeight + 2 calls of writeLineAt.
 */
#include "app/box_drawing.h"

#include "console/output_target.h"

namespace {

// innerWidth must not be negative: the cast would make it a huge count. A width of 10 gives 12
// characters.
Text boxRow(int left, int fill, int right, int innerWidth) {
    Text row = characterText(left);
    row.append(static_cast<std::size_t>(innerWidth), static_cast<char>(fill));
    row += characterText(right);
    return row;
}

}  // namespace

void writeLineAt(ConsoleServices& console, int row, int column, const Text& text) {
    moveCursor(console, row, column);
    writeText(screenTarget(console), text);
    endLine(screenTarget(console));
}

void drawBox(ConsoleServices& console, int top, int left, int innerWidth, int innerHeight) {
    writeLineAt(console, top, left, boxRow(BOX_TOP_LEFT, BOX_HORIZONTAL, BOX_TOP_RIGHT, innerWidth));
    for (int row = top + 1; row <= top + innerHeight; ++row) {
        writeLineAt(console, row, left, boxRow(BOX_VERTICAL, ' ', BOX_VERTICAL, innerWidth));
    }
    writeLineAt(console, top + innerHeight + 1, left,
                boxRow(BOX_BOTTOM_LEFT, BOX_HORIZONTAL, BOX_BOTTOM_RIGHT, innerWidth));
}
