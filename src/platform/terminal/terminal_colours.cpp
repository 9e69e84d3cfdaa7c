/*
 * Decides whether cycle letters are coloured and prepares the control strings for it. colourIsOn
 * gives the yes or no that setLetterColours takes as its last argument; for each cycle that
 * function has terminalColour reduce the palette's RGB value to a colour number, then formats the
 * number into a string. The renderer ends up with a list of strings and a table from letter code
 * to a position in that list.
 */
#include "platform/terminal/terminal_colours.h"

#include <cstdlib>

#include "chart/cycles.h"
#include "platform/terminal/terminfo_access.h"

namespace {

constexpr int BASIC_COLOURS = 8;
constexpr int CUBE_COLOURS = 256;
constexpr int CUBE_START = 16;
// The levels of each side of the cube, as xterm and most terminals set them.
constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};

// The ECMA-48 forms: a basic colour, one of 256, and the reset.
constexpr const char* ECMA_BASIC_FOREGROUND = "\x1b[3%p1%dm";
constexpr const char* ECMA_INDEXED_FOREGROUND = "\x1b[38;5;%p1%dm";
constexpr const char* ECMA_ATTRIBUTES_OFF = "\x1b[m";

// Index, not value, of the closest cube level. The strict comparison leaves a tie with the lower
// level: 115 is 20 from both 95 and 135 and gives 1.
int nearestLevel(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(value - CUBE_LEVELS[i]) < std::abs(value - CUBE_LEVELS[best])) best = i;
    }
    return best;
}

}  // namespace

bool colourIsOn(ColourChoice choice, const TerminalDescription& description, const char* noColor) {
    switch (choice) {
        case ColourChoice::Never: return false;
        case ColourChoice::Always: return true;
        case ColourChoice::Auto: break;
    }
    if (noColor != nullptr && noColor[0] != '\0') return false;
    return description.colours >= BASIC_COLOURS && !description.setForeground.empty();
}

int terminalColour(std::uint32_t rgb, int basic, int colours) {
    if (colours < CUBE_COLOURS) return basic;
    const int red = nearestLevel(static_cast<int>((rgb >> 16) & 0xFF));
    const int green = nearestLevel(static_cast<int>((rgb >> 8) & 0xFF));
    const int blue = nearestLevel(static_cast<int>(rgb & 0xFF));
    // Red weighs most: 0xFF8000 has the level indexes 5, 2 and 0, so 16 + 180 + 12 + 0 = 208.
    return CUBE_START + 36 * red + 6 * green + blue;
}

void setLetterColours(TerminalRenderer& renderer, const TerminalDescription& description, bool on) {
    TerminalStrings& strings = renderer.strings;
    strings.letterColours.clear();
    strings.attributesOff.clear();
    // Cleared before the check of on, so that a repeated call leaves nothing of the earlier
    // colours.
    renderer.letterColourOfCode.fill(0);
    if (!on) return;
    const bool described = !description.setForeground.empty();
    // Without the terminal's word for its colours, eight are assumed.
    const int colours = described ? description.colours : BASIC_COLOURS;
    strings.attributesOff = description.attributesOff.empty() ? ECMA_ATTRIBUTES_OFF : description.attributesOff;
    for (int cycle = 0; cycle < CYCLE_COUNT; ++cycle) {
        const int colour = terminalColour(CYCLES[cycle].colour, CYCLES[cycle].basicColour, colours);
        const std::string pattern = described                 ? description.setForeground
                                    : colour >= BASIC_COLOURS ? ECMA_INDEXED_FOREGROUND
                                                              : ECMA_BASIC_FOREGROUND;
        strings.letterColours.push_back(terminfoFormat(pattern, colour, 0));
        // The size after the push is the string's position counted from 1, which keeps 0 for codes
        // without a colour. The cast keeps the index from being negative where char is signed.
        renderer.letterColourOfCode[static_cast<unsigned char>(CYCLES[cycle].letter)] =
            static_cast<std::uint8_t>(strings.letterColours.size());
    }
}
