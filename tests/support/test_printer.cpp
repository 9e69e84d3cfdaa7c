// The test printer device.
#include "support/test_printer.h"

#include <algorithm>

namespace {

TestPrinter& printerOf(void* context) { return *static_cast<TestPrinter*>(context); }

// The title is recorded even when the opening fails, so titles and openCount stay in step.
// everyOpenFails overrides the queue without using it up.
ErrorNumber openTest(void* context, const Text& title) {
    TestPrinter& printer = printerOf(context);
    ++printer.openCount;
    printer.titles.push_back(title);
    if (printer.everyOpenFails != 0) return printer.everyOpenFails;
    if (printer.openFailures.empty()) return 0;
    const ErrorNumber failure = printer.openFailures.front();
    printer.openFailures.pop_front();
    return failure;
}

std::size_t writeTest(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    TestPrinter& printer = printerOf(context);
    *failure = 0;
    std::size_t accepted = 0;
    if (printer.failEveryWrite) {
        *failure = printer.everyWriteNumber;
    } else {
        for (; accepted < size; ++accepted) {
            // Bytes arrive one at a time and a fault that triggers is removed, so an index already
            // passed comes from a fault added late. Left in front, it would block those behind it.
            while (!printer.faults.empty() && printer.faults.front().byteIndex < printer.received.size()) {
                printer.faults.pop_front();  // its byte went by
            }
            if (!printer.faults.empty() && printer.faults.front().byteIndex == printer.received.size()) {
                *failure = printer.faults.front().number;
                // Removed before the retry. A second fault at the same index stays in front and
                // stops the next write there, which is how a byte fails several times.
                printer.faults.pop_front();
                break;
            }
            printer.received.push_back(data[accepted]);
        }
    }
    // Keeps the whole text handed over, refused part included, so a retried byte shows up in more
    // than one record.
    printer.writes.push_back(PrinterWrite{Text(data, size), accepted});
    return accepted;
}

ErrorNumber closeTest(void* context) {
    ++printerOf(context).closeCount;
    return printerOf(context).closeFails;
}
void cancelTest(void* context) { ++printerOf(context).cancelCount; }

}  // namespace

PrinterDevice testPrinterDevice(TestPrinter& printer) {
    return PrinterDevice{
        .context = &printer,
        .open = openTest,
        .writeStep = writeTest,
        .close = closeTest,
        .cancel = cancelTest,
    };
}

// The upper bound puts a new fault behind those with the same index, so they trigger in the order
// they were added: with faults at 4 and 9, another at 4 goes between them.
void failPrinterAt(TestPrinter& printer, std::size_t byteIndex, ErrorNumber number, int times) {
    auto place = std::upper_bound(printer.faults.begin(), printer.faults.end(), byteIndex,
                                  [](std::size_t index, const PrinterFault& fault) { return index < fault.byteIndex; });
    printer.faults.insert(place, static_cast<std::size_t>(times), PrinterFault{byteIndex, number});
}

// Sizes are those offered, not those accepted.
std::vector<std::size_t> writeSizes(const TestPrinter& printer) {
    std::vector<std::size_t> sizes;
    for (const PrinterWrite& write : printer.writes) sizes.push_back(write.data.size());
    return sizes;
}
