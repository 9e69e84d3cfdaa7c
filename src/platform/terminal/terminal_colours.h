// Colour on the screen chart: whether a terminal shows the cycle letters of
// the chart lines in their cycles' colours, and the control strings that
// do it. Everything else on the screen keeps the terminal's own colours.
#pragma once
#include <cstdint>

#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_renderer.h"
#include "state/devices.h"

// Auto: a description with at least 8 colours and setaf, and NO_COLOR unset
// or empty. Always: on, whatever the description and NO_COLOR say. Never:
// off.
bool colourIsOn(ColourChoice choice, const TerminalDescription& description, const char* noColor);

// The terminal's colour for 0xRRGGBB: the nearest of the 6 x 6 x 6 cube of a
// terminal with 256 colours or more, else basic, one of the eight (0 black
// to 7 white), which a palette chooses by hand: nearness alone would give
// two of its colours the same one.
int terminalColour(std::uint32_t rgb, int basic, int colours);

// Sets the renderer's letter colours (from the cycles' palette) when on,
// with the description's setaf and sgr0 or, where it lacks them, the
// ECMA-48 forms; clears them when off.
void setLetterColours(TerminalRenderer& renderer, const TerminalDescription& description, bool on);
