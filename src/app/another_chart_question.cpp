/*
 * Clears the screen, shows one prompt and blocks until a Y or N key answers it.
 */
#include "app/box_drawing.h"
#include "app/program_screens.h"

// The prompt is written once, before the loop, so ignored keys don't redraw it.
bool askForAnotherChart(ConsoleServices& console) {
    clearScreen(console);
    writeLineAt(console, 12, 25, ANOTHER_CHART_TEXT);
    for (;;) {
        const Text key = readKey(console);
        switch (key[0]) {
            case 'Y': case 'y': return true;
            case 'N': case 'n': return false;
            default: break;  // every other key, extended ones included, is ignored
        }
    }
}
