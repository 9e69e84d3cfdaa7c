// The keys a terminal's description names: the byte strings its keys send,
// and the terminfo capabilities they are read from.
#pragma once
#include <cstddef>
#include <string>

// A byte string the terminal sends for a key, and the scan code it stands for.
struct KeySequence {
    std::string bytes;
    int scanCode;
};

// The terminfo capability names of the keys the program knows, with their
// scan codes (kf1 -> 59, kcuu1 -> 72, kLFT5 -> 115, ...).
struct KeyCapability {
    const char* name;
    int scanCode;
};
extern const KeyCapability KEY_CAPABILITIES[];
extern const std::size_t KEY_CAPABILITY_COUNT;
