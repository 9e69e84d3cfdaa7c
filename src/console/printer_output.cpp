// The printer channel: open and close, the column count, and the output step
// whose characters go to the device in one write.
#include "console/printer_output.h"

#include <algorithm>
#include <cstring>

#include "console/output_buffer.h"

namespace {

constexpr int END_OF_FILE_CODE = 26;  // never reaches the printer
constexpr int CARRIAGE_RETURN_CODE = 13;
// A piece's step ends are kept in 8 bits.
constexpr std::size_t MOST_PIECE_CHARACTERS = 255;
// Room for a step of a line as wide as the printer's, and for a batch at its
// bound and the line that takes it past.
constexpr std::size_t STEP_FIRST_CAPACITY = PRINTER_LINE_WIDTH + 1;
constexpr std::size_t BATCH_FIRST_CAPACITY = PRINTER_BATCH_BOUND + 1024;

// The column count after the device has taken the characters. A carriage
// return sets it to 0, so only what follows the last one counts.
std::uint8_t columnAfter(std::uint8_t column, const char* characters, std::size_t count) {
    std::size_t i = 0;
    if (const void* last = memrchr(characters, CARRIAGE_RETURN_CODE, count); last != nullptr) {
        column = 0;
        i = static_cast<std::size_t>(static_cast<const char*>(last) - characters) + 1;
    }
    for (; i < count; ++i) {
        int code = static_cast<unsigned char>(characters[i]);
        if (code == CARRIAGE_RETURN_CODE) {
            column = 0;
        } else if (code >= 32) {
            column = static_cast<std::uint8_t>(column + 1);  // 8 bits: wraps at 256
        }
    }
    return column;
}

// The characters but code 26 added to the buffer; most items hold none and
// are added as they are.
void appendWithoutEndOfFile(OutputBuffer& buffer, const char* characters, std::size_t count) {
    char* to = outputRoom(buffer, count);
    if (std::memchr(characters, END_OF_FILE_CODE, count) == nullptr) {
        std::memcpy(to, characters, count);
        outputWritten(buffer, to + count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(characters[i]) != END_OF_FILE_CODE) *to++ = characters[i];
    }
    outputWritten(buffer, to);
}

// Hands the characters to the device in one write and returns how many it
// took. When that is fewer, *failure is the failure's number (an I/O error
// where the device took only part and named none) and the column count is
// that of what it took after startColumn; the failing character is lost.
std::size_t writeToDevice(PrinterChannel& channel, std::uint8_t startColumn, const char* data, std::size_t size,
                          ErrorNumber* failure) {
    *failure = 0;
    const std::size_t accepted = channel.device.writeStep(channel.device.context, data, size, failure);
    if (accepted >= size) return size;
    channel.columnCount = columnAfter(startColumn, data, accepted);
    if (*failure == 0) *failure = DEVICE_IO_ERROR;
    return accepted;
}

// The step's flush function. A failure raises its ProgramError; the channel
// stays open, so that the step can be sent again.
void writeStepToDevice(void* context, const char* data, std::size_t size) {
    PrinterChannel& channel = *static_cast<PrinterChannel*>(context);
    ErrorNumber failure = 0;
    if (writeToDevice(channel, channel.stepStartColumn, data, size, &failure) < size) raiseProgramError(failure);
}

// The batch's flush function: what the device took and its failure are kept
// for sendPrinterBatch.
void writeBatchToDevice(void* context, const char* data, std::size_t size) {
    PrinterChannel& channel = *static_cast<PrinterChannel*>(context);
    channel.batchAccepted = writeToDevice(channel, channel.batchStartColumn, data, size, &channel.batchFailure);
}

void forgetStep(PrinterChannel& channel) {
    channel.inStep = false;
    discardOutput(channel.step);
}

void forgetBatch(PrinterChannel& channel) {
    channel.batching = false;
    discardOutput(channel.batch);
    channel.batchPieces.clear();
    channel.batchPieceStepEnds.clear();
    channel.batchStepCount = 0;
}

// Starts a step: its characters wait in the step's buffer, made at the first
// step, from the column count as it is.
void startStep(PrinterChannel& channel) {
    channel.inStep = true;
    discardOutput(channel.step);
    if (channel.step.capacity == 0) {
        channel.step = makeOutputBuffer(STEP_FIRST_CAPACITY, true, writeStepToDevice, nullptr);
    }
    channel.step.context = &channel;
    channel.stepStartColumn = channel.columnCount;
}

// Ends the step and hands what it wrote to the device; on a failure the count
// stays at what the device took.
void sendStep(PrinterChannel& channel) {
    channel.inStep = false;
    flushOutput(channel.step);
}

}  // namespace

void openPrinter(PrinterChannel& channel) {
    if (channel.open) raiseProgramError(FILE_ALREADY_OPEN);
    if (channel.device.open == nullptr) raiseProgramError(DEVICE_UNAVAILABLE);
    ErrorNumber failure = channel.device.open(channel.device.context, channel.jobTitle);
    if (failure != 0) raiseProgramError(failure);
    channel.open = true;
    channel.columnCount = 0;
    channel.stepStartColumn = 0;
}

void closePrinter(PrinterChannel& channel) {
    if (!channel.open) return;
    // Characters written earlier in the same step still belong on the paper;
    // the closing itself adds none.
    if (channel.inStep && channel.step.size != 0) {
        sendStep(channel);
        beginPrinterStep(channel);
    }
    const ErrorNumber failure = channel.device.close != nullptr ? channel.device.close(channel.device.context) : 0;
    channel.open = false;
    forgetBatch(channel);
    // The listing is over either way: the failure is told, not repeated.
    if (failure != 0) raiseProgramError(failure);
}

void abandonPrinter(PrinterChannel& channel) {
    if (!channel.open) return;
    forgetStep(channel);
    forgetBatch(channel);
    if (channel.device.cancel != nullptr) {
        channel.device.cancel(channel.device.context);
    } else if (channel.device.close != nullptr) {
        channel.device.close(channel.device.context);
    }
    channel.open = false;
}

void sendToPrinter(PrinterChannel& channel, const Text& characters) {
    if (!channel.open) raiseProgramError(BAD_FILE_NUMBER);
    // Outside a step the item is a step of its own.
    const bool alone = !channel.inStep;
    if (alone) startStep(channel);
    const std::size_t start = channel.step.size;
    appendWithoutEndOfFile(channel.step, characters.data(), characters.size());
    channel.columnCount = columnAfter(channel.columnCount, channel.step.bytes.get() + start, channel.step.size - start);
    if (alone) sendStep(channel);
}

void beginPrinterStep(PrinterChannel& channel) { startStep(channel); }

void finishPrinterStep(PrinterChannel& channel) {
    if (!channel.inStep) return;
    if (!channel.open) {
        forgetStep(channel);  // the step closed the channel after sending all it had
        return;
    }
    if (channel.batching) {
        appendOutput(channel.batch, channel.step.bytes.get(), channel.step.size);
        channel.batchPieces.push_back(BatchedPiece{channel.batch.size, channel.batchStepCount, 1, 0});
        ++channel.batchStepCount;
        forgetStep(channel);
        return;
    }
    sendStep(channel);
}

void addToPrinterBatch(PrinterChannel& channel, const char* characters, std::size_t count, const std::uint8_t* stepEnds,
                       std::size_t steps) {
    if (!channel.open) raiseProgramError(BAD_FILE_NUMBER);
    if (count > MOST_PIECE_CHARACTERS) raiseProgramError(ILLEGAL_FUNCTION_CALL);
    const std::size_t start = channel.batch.size;
    appendWithoutEndOfFile(channel.batch, characters, count);
    const std::size_t added = channel.batch.size - start;
    channel.columnCount = columnAfter(channel.columnCount, channel.batch.bytes.get() + start, added);
    std::vector<std::uint8_t>& ends = channel.batchPieceStepEnds;
    const std::size_t first = ends.size();
    ends.insert(ends.end(), stepEnds, stepEnds + steps);
    channel.batchPieces.push_back(BatchedPiece{channel.batch.size, channel.batchStepCount, steps, first});
    channel.batchStepCount += steps;
    if (added == count) return;
    // Each end moves back by the codes 26 before it.
    std::size_t left = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < steps; ++i) {
        for (; at < stepEnds[i]; ++at) {
            if (static_cast<unsigned char>(characters[at]) == END_OF_FILE_CODE) ++left;
        }
        ends[first + i] = static_cast<std::uint8_t>(stepEnds[i] - left);
    }
}

void beginPrinterBatch(PrinterChannel& channel) {
    forgetBatch(channel);
    // The buffer is made at the first batch and keeps its room.
    if (channel.batch.capacity == 0) {
        channel.batch = makeOutputBuffer(BATCH_FIRST_CAPACITY, true, writeBatchToDevice, nullptr);
    }
    channel.batch.context = &channel;
    channel.batching = true;
    channel.batchStartColumn = channel.columnCount;
}

std::size_t sendPrinterBatch(PrinterChannel& channel, ErrorNumber* failure) {
    channel.batching = false;
    const std::size_t size = channel.batch.size;
    channel.batchAccepted = size;
    channel.batchFailure = 0;
    flushOutput(channel.batch);
    const std::size_t accepted = channel.batchAccepted;
    *failure = channel.batchFailure;
    const std::vector<BatchedPiece>& pieces = channel.batchPieces;
    if (accepted >= size) {
        const std::size_t whole = channel.batchStepCount;
        forgetBatch(channel);
        return whole;
    }
    // The step that holds the first refused byte failed; the steps before it
    // (those that send nothing included) reached the device whole.
    const auto piece = std::upper_bound(pieces.begin(), pieces.end(), accepted,
                                        [](std::size_t at, const BatchedPiece& p) { return at < p.end; });
    std::size_t failed = piece->firstStep;
    if (piece->steps > 1) {
        const std::size_t pieceStart = piece == pieces.begin() ? 0 : (piece - 1)->end;
        const std::uint8_t* ends = channel.batchPieceStepEnds.data() + piece->stepEnds;
        failed += static_cast<std::size_t>(std::upper_bound(ends, ends + piece->steps, accepted - pieceStart) - ends);
    }
    forgetBatch(channel);
    return failed;
}

void abandonPrinterStep(PrinterChannel& channel) {
    if (!channel.inStep) return;
    // Nothing of the step reached the device: the count goes back to its start.
    channel.columnCount = channel.stepStartColumn;
    forgetStep(channel);
}
