/*
 * Sends each output item to the screen or to the printer channel, whichever pointer the target
 * holds. Numbers are formatted and then take the path of text, which applies the fit rule on the
 * screen only. Tabbing counts columns from 0 on both.
 */
#include "console/output_target.h"

#include "console/console_operations.h"
#include "console/number_format.h"
#include "console/printer_output.h"

namespace {

// The fit rule: an item that does not fit in the rest of a started row
// begins on the next one.
void writeScreenItem(ConsoleServices& console, const Text& item) {
    if (item.empty()) return;
    const int position = console.screen.column - 1;
    // At column 78 three places are left: " 3 " stays, four characters move down. Without position
    // > 0, an item wider than the row would leave an empty row above it.
    if (position > 0 && static_cast<int>(item.size()) > SCREEN_COLUMNS - position) screenLineEnd(console);
    putScreenCharacters(console, item);
}

int zeroBasedColumn(OutputTarget target) {
    return target.console ? target.console->screen.column - 1 : target.printer->columnCount;
}

}  // namespace

int lineWidth(OutputTarget target) { return target.console ? SCREEN_COLUMNS : PRINTER_LINE_WIDTH; }

void putCharacters(OutputTarget target, const Text& characters) {
    if (target.console) {
        putScreenCharacters(*target.console, characters);
    } else {
        sendToPrinter(*target.printer, characters);  // 52 on a closed channel even when empty
    }
}

void writeText(OutputTarget target, const Text& text) {
    if (target.console) {
        writeScreenItem(*target.console, text);
    } else {
        sendToPrinter(*target.printer, text);
    }
}

void writeNumber(OutputTarget target, float value) { writeText(target, formatNumber(value)); }

void endLine(OutputTarget target) {
    if (target.console) {
        screenLineEnd(*target.console);
    } else {
        sendToPrinter(*target.printer, "\r\n");
    }
}

void tabToColumn(OutputTarget target, std::int16_t column) {
    int wanted = column - 1;
    if (wanted < 0) wanted = 0;
    // Columns past the width wrap: 81 on the screen gives 0, the first column.
    wanted %= lineWidth(target);
    int position = zeroBasedColumn(target);
    Text characters;
    if (wanted < position) {
        if (target.console) {
            screenLineEnd(*target.console);
        } else {
            // The line end travels in the same text as the blanks, so the printer gets both in one
            // call.
            characters = "\r\n";
        }
        position = 0;
    }
    characters.append(static_cast<std::size_t>(wanted - position), ' ');
    putCharacters(target, characters);
}
