// The record of the printer channel "LPT1" (output channel 1). Its operations
// are in console/printer_output.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/devices.h"
#include "state/output_buffer_record.h"
#include "state/text.h"

// A step of a batch, or a piece of several steps added in one go.
struct BatchedPiece {
    std::size_t end;        // in the batch's bytes; it begins where the one before ends
    std::size_t firstStep;  // the number of its first step in the batch
    std::size_t steps;
    std::size_t stepEnds;  // where its steps' ends begin in batchPieceStepEnds (several steps only)
};

struct PrinterChannel {
    bool open = false;
    Text deviceName = "LPT1";
    // The title of the next listing, handed to the device when it opens.
    Text jobTitle;
    // Characters of code 32 or above accepted since the last carriage return.
    std::uint8_t columnCount = 0;
    PrinterDevice device;
    // The output step in progress: its characters wait in the growing
    // buffer step until the step ends, which flushes it to the device, and
    // columnCount runs ahead over them from stepStartColumn.
    bool inStep = false;
    OutputBuffer step;
    std::uint8_t stepStartColumn = 0;
    // A run of steps written together (a listing's lines): the characters
    // of each finished step, or of a piece of several steps added in one go,
    // wait in the growing buffer batch until the run is sent, which flushes
    // it to the device; batchStartColumn is the column count the run began
    // at, batchStepCount its steps so far.
    bool batching = false;
    OutputBuffer batch;
    std::vector<BatchedPiece> batchPieces;
    // The ends of the steps of the pieces of several, as offsets into them.
    std::vector<std::uint8_t> batchPieceStepEnds;
    std::size_t batchStepCount = 0;
    std::uint8_t batchStartColumn = 0;
    // What the device took of the last batch sent, and its failure.
    std::size_t batchAccepted = 0;
    ErrorNumber batchFailure = 0;
};
