// The record of the printer channel "LPT1" (output channel 1). Its operations
// are in console/printer_output.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/devices.h"
#include "state/text.h"

struct BatchedStep {
    std::size_t end;  // in batchCharacters
    std::uint8_t startColumn;
};

struct PrinterChannel {
    bool open = false;
    Text deviceName = "LPT1";
    // The title of the next listing, handed to the device when it opens.
    Text jobTitle;
    // Characters of code 32 or above accepted since the last carriage return.
    std::uint8_t columnCount = 0;
    PrinterDevice device;
    // The output step in progress: its characters wait here until the step
    // ends, and columnCount runs ahead over them from stepStartColumn.
    bool inStep = false;
    Text stepCharacters;
    std::uint8_t stepStartColumn = 0;
    // A run of steps written together (the chart's day lines): each finished step's
    // characters wait in batchCharacters, with where they end and the column
    // the step began at, until the run is sent.
    bool batching = false;
    Text batchCharacters;
    std::vector<BatchedStep> batchSteps;
};
