// The fault printer device.
#include "support/fault_printer.h"

namespace {

FaultPrinter& printerOf(void* context) { return *static_cast<FaultPrinter*>(context); }

// Every attempt counts, failed ones too. everyOpenFails comes first and leaves the queue
// untouched; otherwise each opening uses up one queued number, and a queued 0 lets that opening
// succeed.
ErrorNumber openFault(void* context) {
    FaultPrinter& printer = printerOf(context);
    ++printer.openCount;
    if (printer.everyOpenFails != 0) return printer.everyOpenFails;
    if (printer.openFailures.empty()) return 0;
    const ErrorNumber failure = printer.openFailures.front();
    printer.openFailures.pop_front();
    return failure;
}

// Fault indexes count bytes received over all writes, not within this one. With 3 bytes received
// and a fault at 5, a write of 4 bytes takes 2 and returns 2; a retry then starts at byte 5 with
// that fault gone.
std::size_t writeFault(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    FaultPrinter& printer = printerOf(context);
    *failure = 0;
    std::size_t accepted = 0;
    if (printer.failEveryWrite) {
        *failure = printer.everyWriteNumber;
    } else {
        for (; accepted < size; ++accepted) {
            while (!printer.faults.empty() && printer.faults.front().byteIndex < printer.received.size()) {
                printer.faults.pop_front();  // its byte went by
            }
            if (!printer.faults.empty() && printer.faults.front().byteIndex == printer.received.size()) {
                *failure = printer.faults.front().number;
                printer.faults.pop_front();
                break;
            }
            printer.received.push_back(data[accepted]);
        }
    }
    printer.writes.push_back(PrinterWrite{Text(data, size), accepted});
    return accepted;
}

void closeFault(void* context) { ++printerOf(context).closeCount; }

}  // namespace

// The device keeps a plain pointer to the printer, so the printer must outlive it.
PrinterDevice faultPrinterDevice(FaultPrinter& printer) {
    PrinterDevice device;
    device.context = &printer;
    device.open = openFault;
    device.write = writeFault;
    device.close = closeFault;
    return device;
}
