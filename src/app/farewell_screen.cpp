/*
 * Clears the screen and leaves the boxed closing line on it, without waiting for a key.
 */
#include "app/box_drawing.h"
#include "app/program_screens.h"

void showFarewell(ConsoleServices& console) {
    clearScreen(console);
    drawBox(console, 10, 29, 20, 3);
    writeLineAt(console, 12, 31, FAREWELL_TEXT);
}
