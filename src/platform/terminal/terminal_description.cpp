// The terminal's description from terminfo.
#include "platform/terminal/terminal_description.h"

#include "platform/terminal/terminfo_access.h"

namespace {

std::string capability(const char* name, const std::string& fallback) {
    std::string value = terminfoString(name);
    return value.empty() ? fallback : value;
}

}  // namespace

TerminalDescription describeTerminal(const char* name, int fd) {
    TerminalDescription description;
    TerminalStrings& strings = description.strings;
    strings = ecmaTerminalStrings();
    if (!loadTerminfo(name, fd)) return description;
    description.described = true;
    // The parameterised ones stay patterns (padding is applied as they are
    // formatted); the others are turned into their bytes once, here.
    strings.cursorAddress = terminfoString("cup");
    strings.scrollRegion = terminfoString("csr");
    strings.cursorForward = terminfoString("cuf");
    description.fullScreen = !strings.cursorAddress.empty();
    strings.clearScreen = terminfoOutput(capability("clear", strings.clearScreen));
    strings.scrollForward = terminfoOutput(capability("ind", strings.scrollForward));
    strings.cursorForwardOne = terminfoOutput(terminfoString("cuf1"));
    strings.bell = terminfoOutput(capability("bel", strings.bell));
    strings.keypadOn = terminfoOutput(terminfoString("smkx"));
    strings.keypadOff = terminfoOutput(terminfoString("rmkx"));
    strings.lastColumnSafe = terminfoFlag("xenl") || !terminfoFlag("am");
    description.colours = terminfoNumber("colors");
    description.setForeground = terminfoString("setaf");
    description.attributesOff = terminfoOutput(terminfoString("sgr0"));
    for (std::size_t i = 0; i < KEY_CAPABILITY_COUNT; ++i) {
        std::string bytes = terminfoString(KEY_CAPABILITIES[i].name);
        // Keys that send a single control byte (kbs) are decoded as bytes.
        if (bytes.size() > 1 && bytes[0] == '\x1b') {
            description.keys.push_back(KeySequence{bytes, KEY_CAPABILITIES[i].scanCode});
        }
    }
    return description;
}
