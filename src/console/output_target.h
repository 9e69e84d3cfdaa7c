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
void writeSpaces(OutputTarget target, std::int16_t count);
