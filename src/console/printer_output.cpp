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
// Room for a batch at its bound and the line that takes it past.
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

// The characters but code 26 copied to `to`; returns the end. Most items
// hold none and are copied as they are.
char* copyWithoutEndOfFile(char* to, const char* characters, std::size_t count) {
    if (std::memchr(characters, END_OF_FILE_CODE, count) == nullptr) {
        if (count != 0) std::memcpy(to, characters, count);
        return to + count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(characters[i]) != END_OF_FILE_CODE) *to++ = characters[i];
    }
    return to;
}

void appendWithoutEndOfFile(Text& text, const char* characters, std::size_t count) {
    const std::size_t start = text.size();
    text.resize(start + count);
    text.resize(static_cast<std::size_t>(copyWithoutEndOfFile(text.data() + start, characters, count) - text.data()));
}

void appendWithoutEndOfFile(OutputBuffer& buffer, const char* characters, std::size_t count) {
    outputWritten(buffer, copyWithoutEndOfFile(outputRoom(buffer, count), characters, count));
}

// Hands the characters to the device. On a failure the column count is that
// of the characters the device took before it; the failing one is lost.
void deliver(PrinterChannel& channel, std::uint8_t startColumn, const Text& characters) {
    if (characters.empty()) {
        channel.columnCount = startColumn;
        return;
    }
    ErrorNumber failure = 0;
    std::size_t accepted =
        channel.device.writeStep(channel.device.context, characters.data(), characters.size(), &failure);
    if (accepted > characters.size()) accepted = characters.size();
    channel.columnCount = columnAfter(startColumn, characters.data(), accepted);
    if (accepted < characters.size()) {
        // A device that took only part and names no failure keeps the channel
        // open as well, so that the step can be sent again.
        raiseProgramError(failure != 0 ? failure : DEVICE_IO_ERROR);
    }
}

void forgetStep(PrinterChannel& channel) {
    channel.inStep = false;
    channel.stepCharacters.clear();
}

void forgetBatch(PrinterChannel& channel) {
    channel.batching = false;
    discardOutput(channel.batch);
    channel.batchPieces.clear();
    channel.batchPieceStepEnds.clear();
    channel.batchStepCount = 0;
}

// Ends the step and hands what it wrote to the device; on a failure the count
// stays at what the device took.
void sendStep(PrinterChannel& channel) {
    Text pending;
    pending.swap(channel.stepCharacters);
    const std::uint8_t startColumn = channel.stepStartColumn;
    forgetStep(channel);
    deliver(channel, startColumn, pending);
}

// The batch's flush function: the characters to the device in one write.
// What it took and its failure are kept for sendPrinterBatch; on a failure
// the column count is that of what it took.
void writeBatchToDevice(void* context, const char* data, std::size_t size) {
    PrinterChannel& channel = *static_cast<PrinterChannel*>(context);
    channel.batchFailure = 0;
    channel.batchAccepted = channel.device.writeStep(channel.device.context, data, size, &channel.batchFailure);
    if (channel.batchAccepted < size) {
        channel.columnCount = columnAfter(channel.batchStartColumn, data, channel.batchAccepted);
    }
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
    if (channel.inStep && !channel.stepCharacters.empty()) {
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
    if (channel.inStep) {
        const std::size_t start = channel.stepCharacters.size();
        appendWithoutEndOfFile(channel.stepCharacters, characters.data(), characters.size());
        channel.columnCount = columnAfter(channel.columnCount, channel.stepCharacters.data() + start,
                                          channel.stepCharacters.size() - start);
        return;
    }
    Text sent;
    appendWithoutEndOfFile(sent, characters.data(), characters.size());
    deliver(channel, channel.columnCount, sent);
}

void beginPrinterStep(PrinterChannel& channel) {
    channel.inStep = true;
    channel.stepCharacters.clear();
    channel.stepStartColumn = channel.columnCount;
}

void finishPrinterStep(PrinterChannel& channel) {
    if (!channel.inStep) return;
    if (!channel.open) {
        forgetStep(channel);  // the step closed the channel after sending all it had
        return;
    }
    if (channel.batching) {
        appendOutput(channel.batch, channel.stepCharacters);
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
    if (channel.batch.capacity == 0)
        channel.batch = makeOutputBuffer(BATCH_FIRST_CAPACITY, true, writeBatchToDevice, nullptr);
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
    if (*failure == 0) *failure = DEVICE_IO_ERROR;
    forgetBatch(channel);
    return failed;
}

void abandonPrinterStep(PrinterChannel& channel) {
    if (!channel.inStep) return;
    // Nothing of the step reached the device: the count goes back to its start.
    channel.columnCount = channel.stepStartColumn;
    forgetStep(channel);
}
