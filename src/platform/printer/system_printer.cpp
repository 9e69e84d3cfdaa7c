// "LPT1": the lookup at each opening, then the chosen record does the work.
#include "platform/printer/system_printer.h"

#include <cstdlib>

#include "console/console_operations.h"
#include "console/error_messages.h"
#include "console/printer_output.h"
#include "platform/session/platform_session.h"

namespace {

// Puts one PrinterDevice record in front of two kinds of printer, a device or file and a spooler
// destination, and decides between them at each open. A successful open stores the selected record
// in chosen; writes, close and cancel are forwarded to it, and the last two empty it again. The
// void* of these hooks is the SystemPrinterContext, which must stay at its address while the
// record is in use. startSystemPrinter puts the record into the program state and ties its waits
// to the console and the signals.
SystemPrinterContext& printerOf(void* context) { return *static_cast<SystemPrinterContext*>(context); }

const char* realEnvironment(void*, const char* name) { return std::getenv(name); }

bool realDeviceOpens(void* context, const std::string& path) {
    return printerDeviceOpens(printerOf(context).device, path);
}

bool realDefaultDestination(void* context, std::string* destination) {
    SpoolerSystem& system = printerOf(context).spooler.system;
    return system.defaultDestination(system.context, destination);
}

ErrorNumber openSystemPrinter(void* context, const Text& title) {
    SystemPrinterContext& printer = printerOf(context);
    // chosen.open doubles as the "is open" mark: non-null only from a successful open to the next
    // close or cancel.
    if (printer.chosen.open != nullptr) return FILE_ALREADY_OPEN;
    const PrinterTarget target = resolvePrinterTarget(printer.lookup, printer.namedTarget, printer.devicePaths);
    PrinterDevice chosen;
    switch (target.kind) {
        case PrinterKind::None: printer.nothingFound = true; return DEVICE_UNAVAILABLE;
        case PrinterKind::Device:
            // Narrowed to the one path found, so that the device's open does not search again;
            // printer.devicePaths keeps the full list for later lookups and the note.
            printer.device.devicePaths = {target.name};
            // Only a path the user named may be created. A build path such as /dev/lp0 that
            // vanishes after the lookup gives ENOENT, hence DEVICE_UNAVAILABLE, and no ordinary
            // file appears in /dev.
            printer.device.appendToFiles = target.named;
            chosen = realPrinterDevice(printer.device);
            break;
        case PrinterKind::Spooler:
            printer.spooler.destination = target.name;
            chosen = spoolerPrinterDevice(printer.spooler);
            break;
    }
    ErrorNumber failure = chosen.open(chosen.context, title);
    // A failed open leaves chosen empty, so the next try looks up again instead of returning
    // FILE_ALREADY_OPEN.
    if (failure == 0) printer.chosen = chosen;
    return failure;
}

std::size_t writeSystemPrinter(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    SystemPrinterContext& printer = printerOf(context);
    if (printer.chosen.writeStep == nullptr) {
        *failure = BAD_FILE_NUMBER;
        return 0;
    }
    return printer.chosen.writeStep(printer.chosen.context, data, size, failure);
}

ErrorNumber closeSystemPrinter(void* context) {
    SystemPrinterContext& printer = printerOf(context);
    const ErrorNumber failure = printer.chosen.close != nullptr ? printer.chosen.close(printer.chosen.context) : 0;
    // Emptied even when the close failed; otherwise no later open could succeed.
    printer.chosen = PrinterDevice{};
    return failure;
}

void cancelSystemPrinter(void* context) {
    SystemPrinterContext& printer = printerOf(context);
    if (printer.chosen.cancel != nullptr) {
        printer.chosen.cancel(printer.chosen.context);
    } else if (printer.chosen.close != nullptr) {
        // The raw device's record has no cancel hook, so giving up means closing it; bytes already
        // written stay written.
        printer.chosen.close(printer.chosen.context);
    }
    printer.chosen = PrinterDevice{};
}

// While the printer keeps the program waiting, the screen shows where the
// program is (the chart's cleared screen, not the box before it), and resizes
// are served.
void serveConsoleWhilePrinting(void* context) {
    ConsoleServices& console = *static_cast<ConsoleServices*>(context);
    if (console.display.present) console.display.present(console.display.context, console.screen);
    serviceConsoleEvents(console);
}

// A signal that ends the program in the middle of a printed chart cancels
// its spooler job, as Break does.
void giveUpListing(void* channel) { abandonPrinter(*static_cast<PrinterChannel*>(channel)); }

}  // namespace

void prepareSystemPrinter(SystemPrinterContext& context) {
    // Only null hooks are filled in, so a spooler or lookup set beforehand is kept.
    if (context.spooler.system.startJob == nullptr) {
        context.spooler.system = cupsSpoolerSystem(context.connection);
    }
    if (context.lookup.environment == nullptr) {
        context.lookup = PrinterLookup{
            .context = &context,
            .environment = realEnvironment,
            .deviceOpens = realDeviceOpens,
            .defaultDestination = realDefaultDestination,
        };
    }
}

PrinterDevice systemPrinterDevice(SystemPrinterContext& context) {
    prepareSystemPrinter(context);
    return PrinterDevice{
        .context = &context,
        .open = openSystemPrinter,
        .writeStep = writeSystemPrinter,
        .close = closeSystemPrinter,
        .cancel = cancelSystemPrinter,
    };
}

void startSystemPrinter(SystemPrinterContext& context, ProgramState& state, const std::string& namedTarget) {
    context.device.whileWaiting = serveConsoleWhilePrinting;
    context.device.whileWaitingContext = &state.console;
    context.namedTarget = namedTarget;
    state.printer.device = systemPrinterDevice(context);
    // startBatchPrinter replaces these signals and whileWaiting after this call returns.
    context.device.signals = platformSignals();
    context.spooler.signals = context.device.signals;
    context.connection.watchSignals = true;
    setSignalEndHook(giveUpListing, &state.printer);
}

std::string printerFailureText(const SystemPrinterContext& context, ErrorNumber number) {
    // The spooler's own cause, when it has one, is preferred to the number's general text.
    return context.spooler.failureCause != nullptr ? context.spooler.failureCause : errorMessageText(number);
}

std::string systemPrinterNote(const SystemPrinterContext& context) {
    std::string note = context.nothingFound ? missingPrinterNote(context.devicePaths) : std::string();
    if (!context.device.refusedLink.empty()) note += refusedLinkNote(context.device.refusedLink);
    return note;
}
