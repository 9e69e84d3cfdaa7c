// "LPT1" for a batch chart, which has no terminal session: the printer that
// option 2 would take, and the signals that end the program (Ctrl+C's
// among them) held while it prints, so that the listing is given up (a
// spooler job cancelled) before such a signal ends the program.
#pragma once
#include <string>

#include "platform/printer/system_printer.h"
#include "state/program_state.h"

struct BatchPrinterContext {
    SystemPrinterContext printer;  // does the work
    PrinterDevice system;          // its record
    PrinterChannel* channel = nullptr;
    int signalFd = -1;  // the held signals, readable when one has come
};

// Makes the printer named by the target the state's printer (the context
// must outlive the run).
void startBatchPrinter(BatchPrinterContext& context, ProgramState& state, const std::string& namedTarget);
