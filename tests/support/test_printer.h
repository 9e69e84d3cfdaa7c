// A printer device for tests: records every byte it takes and every write
// call with what it accepted; fails chosen received bytes, each time with its
// own ErrorNumber (or takes the write only in part), or every write; fails
// chosen openings, or every one.
#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "console/printer_output.h"

// ErrorNumber 0 in a write fault: the device takes the bytes before it and
// reports no failure (a write accepted only in part).
constexpr ErrorNumber ACCEPTED_IN_PART = 0;

struct PrinterFault {
    std::size_t byteIndex;  // fails the byte that would become received[byteIndex]
    ErrorNumber number;
};

struct PrinterWrite {
    Text data;             // what the channel handed over
    std::size_t accepted;  // how much of it the device took
};

struct TestPrinter {
    Text received;  // every byte the device took, in order
    std::vector<PrinterWrite> writes;
    int openCount = 0;
    int closeCount = 0;
    int cancelCount = 0;         // listings given up
    ErrorNumber closeFails = 0;  // what every closing reports
    std::vector<Text> titles;    // the title of each opening

    // Each opening takes the next number; 0 or none left: it succeeds.
    std::deque<ErrorNumber> openFailures;
    // Every opening fails with this when it is not 0.
    ErrorNumber everyOpenFails = 0;

    // Sorted by byteIndex; each triggers once, on the write that reaches it.
    // A fault whose byte has gone by without a write never triggers.
    std::deque<PrinterFault> faults;
    // Every write fails on its first byte with this number when set.
    bool failEveryWrite = false;
    ErrorNumber everyWriteNumber = 0;
};

PrinterDevice testPrinterDevice(TestPrinter& printer);

// Makes the byte at the index fail with the number, times times (one write
// attempt each), keeping the faults sorted.
void failPrinterAt(TestPrinter& printer, std::size_t byteIndex, ErrorNumber number, int times = 1);

// The size of each write handed to the device, in order.
std::vector<std::size_t> writeSizes(const TestPrinter& printer);
