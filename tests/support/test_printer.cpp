// The scripted printer device.
#include "support/test_printer.h"

#include <algorithm>

namespace {

ErrorNumber openTest(void* context) {
    TestPrinter& printer = *static_cast<TestPrinter*>(context);
    ++printer.openCount;
    ErrorNumber failure = printer.openFailure;
    printer.openFailure = 0;
    return failure;
}

std::size_t writeTest(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    TestPrinter& printer = *static_cast<TestPrinter*>(context);
    printer.writeSizes.push_back(size);
    *failure = 0;
    std::size_t limit = size;
    if (printer.takeOnlyPart >= 0) {
        limit = std::min<std::size_t>(size, static_cast<std::size_t>(printer.takeOnlyPart));
        printer.takeOnlyPart = -1;
    }
    for (std::size_t i = 0; i < limit; ++i) {
        if (printer.failuresLeft != 0 &&
            static_cast<long>(printer.received.size()) == printer.failAtByte) {
            if (printer.failuresLeft > 0) --printer.failuresLeft;
            *failure = printer.failNumber;
            return i;
        }
        printer.received.push_back(data[i]);
    }
    return limit;
}

void closeTest(void* context) { ++static_cast<TestPrinter*>(context)->closeCount; }

}  // namespace

PrinterDevice testPrinterDevice(TestPrinter& printer) {
    PrinterDevice device;
    device.context = &printer;
    device.open = openTest;
    device.write = writeTest;
    device.close = closeTest;
    return device;
}

void failPrinterAt(TestPrinter& printer, long byteIndex, ErrorNumber number, int times) {
    printer.failAtByte = byteIndex;
    printer.failNumber = number;
    printer.failuresLeft = times;
}
