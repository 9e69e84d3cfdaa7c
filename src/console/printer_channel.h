// The printer channel "LPT1" (output channel 1) and the record of function
// pointers behind it: the real printer device, or a test device.
#pragma once
#include <cstddef>
#include <cstdint>

#include "console/program_error.h"
#include "console/text.h"

struct PrinterDevice {
    void* context = nullptr;
    // Opens the device: 0, or the ErrorNumber that the failure maps to.
    ErrorNumber (*open)(void* context) = nullptr;
    // Hands size bytes to the device. Returns how many it accepted; when that
    // is fewer than size, *failure is the ErrorNumber of the failure (0 when
    // the device took only part of them without reporting any failure).
    std::size_t (*write)(void* context, const char* data, std::size_t size,
                         ErrorNumber* failure) = nullptr;
    void (*close)(void* context) = nullptr;
};

constexpr int PRINTER_LINE_WIDTH = 255;

struct PrinterChannel {
    bool open = false;
    Text deviceName = "LPT1";
    // Characters of code 32 or above accepted since the last carriage return.
    std::uint8_t columnCount = 0;
    PrinterDevice device;
    // The output step in progress: its characters wait here until the step
    // ends, and columnCount runs ahead over them from stepStartColumn.
    bool inStep = false;
    Text stepCharacters;
    std::uint8_t stepStartColumn = 0;
};

// ProgramError 55 when already open; the device's ErrorNumber when it fails.
void openPrinter(PrinterChannel& channel);
// Closes the channel; sends nothing.
void closePrinter(PrinterChannel& channel);
// Hands the characters of one output item to the device, in order (code 26 is
// never sent), keeping the column count. ProgramError 52 when not open.
void sendToPrinter(PrinterChannel& channel, const Text& characters);

// An output step on the channel: the characters of the items written between
// begin and finish go to the device together, in one write where the device
// takes them. A failure raises its ProgramError from finishPrinterStep, with
// the column count at what the device accepted. Outside a step every item is
// sent at once.
void beginPrinterStep(PrinterChannel& channel);
void finishPrinterStep(PrinterChannel& channel);
void abandonPrinterStep(PrinterChannel& channel);
