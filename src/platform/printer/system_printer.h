// "LPT1" on this system: at each opening the printer is looked up (the
// target the user names, PRINTER and LPDEST, the raw devices, the spooler's
// default destination) and the listing goes to the raw device or to a
// spooler job, through the PrinterDevice record of either.
#pragma once
#include <string>
#include <vector>

#include "platform/printer/printer_device.h"
#include "platform/printer/printer_target.h"
#include "platform/spooler/cups_spooler.h"
#include "platform/spooler/print_spooler.h"
#include "state/program_state.h"

struct SystemPrinterContext {
    // The target named on the command line; empty: TRIPULSARIUM_PRINTER, and
    // then the lookup.
    std::string namedTarget;
    // The raw devices tried, in order, when nobody names a printer.
    std::vector<std::string> devicePaths = defaultPrinterPaths();
    PrinterDeviceContext device;
    SpoolerConnection connection;
    SpoolerJobContext spooler;
    // The real environment, device probe and default destination unless a
    // test fills it.
    PrinterLookup lookup;

    PrinterDevice chosen;       // the record of the listing in progress
    bool nothingFound = false;  // an opening found no printer at all
};

// Fills in the real spooler and the real lookup (kept by a test that has
// filled them already).
void prepareSystemPrinter(SystemPrinterContext& context);

// The PrinterDevice record of "LPT1" (the context must outlive it).
PrinterDevice systemPrinterDevice(SystemPrinterContext& context);

// Makes "LPT1" the program's printer, once the platform has started (the
// context must outlive the run): the target named on the command line (empty:
// TRIPULSARIUM_PRINTER, and then the lookup); waits for the printer that keep
// the screen shown, serve resizes and end at once on Ctrl+C or an ending
// signal; and the listing given up (a spooler job cancelled) when a signal
// ends the program.
void startSystemPrinter(SystemPrinterContext& context, ProgramState& state, const std::string& namedTarget);

// What the listing's failure with the number was, for a message: the cause
// its spooler job gave (a job cancelled from outside), or the number's own
// text.
std::string printerFailureText(const SystemPrinterContext& context, ErrorNumber number);

// The lines for standard error, after the terminal is given back, when an
// opening found no printer or did not follow a file target's link; empty
// otherwise.
std::string systemPrinterNote(const SystemPrinterContext& context);
