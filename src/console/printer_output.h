// The operations of the printer channel "LPT1" (output channel 1), whose
// record is in state/printer_channel.h.
#pragma once
#include "console/character_text.h"
#include "state/printer_channel.h"
#include "state/program_error.h"

constexpr int PRINTER_LINE_WIDTH = 255;

// The finished steps of a listing's lines wait in the channel's batch until
// it holds about this much; then they go to the device in one write. A write
// per line would wake a reader (a spooler's pipe, a FIFO) per line.
constexpr std::size_t PRINTER_BATCH_BOUND = 16384;

// ProgramError 55 when already open; the device's ErrorNumber when it fails.
void openPrinter(PrinterChannel& channel);
// Closes the channel; sends nothing. When the device reports that the end
// failed, the channel is closed all the same and the failure's ProgramError
// is raised.
void closePrinter(PrinterChannel& channel);
// Closes the channel of a listing that is given up, when the program ends
// inside it; does nothing when the channel is closed.
void abandonPrinter(PrinterChannel& channel);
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

// A batch of steps: between begin and send, each finished step's characters
// wait instead of going to the device, and the column count runs ahead over
// them; every item of a batch is written inside a step. sendPrinterBatch
// hands them all to the device in one write and returns how many steps the
// device took whole. When that is fewer than the steps of the batch, the
// next one failed: *failure is its ErrorNumber, and the column count is at
// what the device took, as if the failed step had been sent alone.
void beginPrinterBatch(PrinterChannel& channel);
std::size_t sendPrinterBatch(PrinterChannel& channel, ErrorNumber* failure);
// Adds characters made in one piece (a whole chart line, say) to the batch as
// the steps they hold, which end at stepEnds[0] to stepEnds[steps - 1]
// (offsets into the characters, rising, the last one count; a step that
// sends nothing ends where the one before it does). Code 26 is left out and
// the ends moved with it; the column count runs ahead over the characters.
// ProgramError 52 when not open, 5 for more than 255 characters.
void addToPrinterBatch(PrinterChannel& channel, const char* characters, std::size_t count, const std::uint8_t* stepEnds,
                       std::size_t steps);
