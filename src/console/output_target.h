// The output items on an OutputTarget: the screen or the printer channel.
#pragma once
#include <cstdint>

#include "console/character_text.h"

struct ConsoleServices;
struct PrinterChannel;

// Exactly one of the two is set.
struct OutputTarget {
    ConsoleServices* console = nullptr;
    PrinterChannel* printer = nullptr;
};

inline OutputTarget screenTarget(ConsoleServices& console) { return OutputTarget{&console, nullptr}; }
inline OutputTarget printerTarget(PrinterChannel& printer) { return OutputTarget{nullptr, &printer}; }

void writeText(OutputTarget target, const Text& text);
void writeNumber(OutputTarget target, float value);
void endLine(OutputTarget target);
void tabToColumn(OutputTarget target, std::int16_t column);

// The target's line width: 80 on the screen, 255 on the printer channel.
int lineWidth(OutputTarget target);
// The characters at the target's position as they are, without the fit
// rule.
void putCharacters(OutputTarget target, const Text& characters);
