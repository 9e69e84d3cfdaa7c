/*
 * Passes items to the device byte by byte as they arrive, with the open flag guarding each send
 * and the column count following each accepted byte.
 */
#include "console/printer_channel.h"

// Provisional channel without step buffering; replaced by the full channel.
void openPrinter(PrinterChannel& channel) {
    if (channel.open) raiseProgramError(FILE_ALREADY_OPEN);
    if (channel.device.open) {
        const ErrorNumber failure = channel.device.open(channel.device.context);
        if (failure != 0) raiseProgramError(failure);
    }
    // Set only after the device has opened, so a failed open leaves the channel closed.
    channel.open = true;
    channel.columnCount = 0;
}

void closePrinter(PrinterChannel& channel) {
    if (channel.open && channel.device.close) channel.device.close(channel.device.context);
    channel.open = false;
}

void sendToPrinter(PrinterChannel& channel, const Text& characters) {
    if (!channel.open) raiseProgramError(BAD_FILE_NUMBER);
    for (char c : characters) {
        if (c == 26) continue;
        ErrorNumber failure = 0;
        // A refused byte raises before it is counted, so columnCount covers just the accepted
        // ones.
        if (channel.device.write && channel.device.write(channel.device.context, &c, 1, &failure) != 1) {
            raiseProgramError(failure != 0 ? failure : DEVICE_IO_ERROR);
        }
        if (c == '\r') {
            channel.columnCount = 0;
        } else if (static_cast<unsigned char>(c) >= 32) {
            ++channel.columnCount;
        }
    }
}

void beginPrinterStep(PrinterChannel&) {}
void finishPrinterStep(PrinterChannel&) {}
void abandonPrinterStep(PrinterChannel&) {}
