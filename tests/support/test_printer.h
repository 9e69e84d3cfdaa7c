// A scripted printer device for tests: records every byte it takes, and fails
// on a chosen byte with a chosen ErrorNumber, or takes a write only in part.
#pragma once
#include <cstddef>
#include <vector>

#include "console/printer_channel.h"

struct TestPrinter {
    Text received;                         // every byte the device took, in order
    std::vector<std::size_t> writeSizes;   // the size of each write handed over
    int openCount = 0;
    int closeCount = 0;
    ErrorNumber openFailure = 0;           // the next open fails with this (once)

    // The byte that would become received[failAtByte] fails with failNumber,
    // failuresLeft times (negative: for ever); the bytes before it are taken.
    long failAtByte = -1;
    ErrorNumber failNumber = 0;
    int failuresLeft = 0;

    // The next write takes only this many bytes and reports no failure (once).
    long takeOnlyPart = -1;
};

PrinterDevice testPrinterDevice(TestPrinter& printer);

// Makes the byte at the index fail with the number, times times.
void failPrinterAt(TestPrinter& printer, long byteIndex, ErrorNumber number, int times = 1);
