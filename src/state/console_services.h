// The console's record: the screen model with the display and the keyboard
// behind it. Its operations are in console/console_operations.h.
#pragma once
#include "state/devices.h"
#include "state/screen_model.h"

struct ConsoleServices {
    ScreenModel screen;
    Display display;
    Keyboard keyboard;
};
