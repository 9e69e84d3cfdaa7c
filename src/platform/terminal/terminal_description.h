// What the program knows of the terminal it draws on: the control strings of
// its terminfo description (the ECMA-48 forms when it has none), the key
// strings it sends, and whether it can show the full screen at all.
#pragma once
#include <vector>

#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_renderer.h"

struct TerminalDescription {
    TerminalStrings strings;
    std::vector<KeySequence> keys;
    // A terminfo description was found for the terminal type.
    bool described = false;
    // The terminal can put the cursor anywhere; a description without cup
    // (TERM=dumb, an editor's shell buffer) says it cannot.
    bool fullScreen = true;
    // Its colours (colors, -1 for none), the pattern that sets the
    // foreground colour (setaf) and the bytes that reset the attributes
    // (sgr0); empty where it has none.
    int colours = -1;
    std::string setForeground;
    std::string attributesOff;
};

// Reads the description of the named terminal type ($TERM when name is null)
// for the terminal on fd. An unknown type gets the ECMA-48 forms: it is
// almost always a modern terminal. A description without csr leaves the
// scrolling region empty, and the renderer redraws instead of scrolling.
TerminalDescription describeTerminal(const char* name, int fd);
