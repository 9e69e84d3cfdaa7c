// The record of the printer channel "LPT1" (output channel 1). Its operations
// are in console/printer_output.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/devices.h"
#include "state/text.h"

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
    // A run of steps written together (a listing's lines): each finished
    // step's characters wait in batchCharacters and where they end in
    // batchStepEnds, until the run is sent; batchStartColumn is the column
    // count the run began at.
    bool batching = false;
    Text batchCharacters;
    std::vector<std::size_t> batchStepEnds;
    std::uint8_t batchStartColumn = 0;
};
