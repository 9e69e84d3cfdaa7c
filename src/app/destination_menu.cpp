/*
 * Adds the two-way destination menu to the screen without clearing it, then reads keys one at a
 * time until one of them picks a destination.
 */
#include "app/destination_menu.h"

#include "console/list_input.h"
#include "console/output_target.h"

namespace {

constexpr std::int16_t CHOICE_COLUMN = 30;
constexpr std::int16_t REQUEST_COLUMN = 31;

}  // namespace

ChartDestination chooseDestination(ProgramState& state) {
    const OutputTarget screen = screenTarget(state.console);
    endLine(screen);
    endLine(screen);
    tabToColumn(screen, CHOICE_COLUMN);
    writeText(screen, "1- Send chart to SCREEN");
    endLine(screen);
    tabToColumn(screen, CHOICE_COLUMN);
    writeText(screen, "2- Send chart to PRINTER");
    endLine(screen);
    endLine(screen);
    tabToColumn(screen, REQUEST_COLUMN);
    writeText(screen, "Enter Selection Number");
    endLine(screen);
    for (;;) {
        // Only the keys 1 and 2 read as a number from 1 to 2.
        const double choice = numberValue(readKey(state.console));
        if (choice >= 1 && choice <= 2) {
            // The range test has left exactly 1 or 2, so whatever is not 1 means the printer.
            return choice == 1 ? ChartDestination::Screen : ChartDestination::Printer;
        }
    }
}
