// Program entry: reads the command line, sets up the platform, runs the
// program, and turns the outcome into the exit status.
#include <optional>
#include <string>

#include "app/batch_chart.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "console/printer_channel.h"
#include "platform/printer/system_printer.h"
#include "platform/session/closed_streams.h"
#include "platform/session/platform_session.h"
#include "platform/streams/standard_output.h"
#include "state/program_state.h"

namespace {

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

// --help, --version and the batch chart: all their output on standard
// output, and a failed write is a failure.
template <typename Write>
int writeOutput(Write&& writeAll) {
    try {
        writeAll();
        flushStandardOutput();
        return 0;
    } catch (const OutputFailed& failure) {
        reportWriteError(failure);
        return EXIT_WRITE_ERROR;
    }
}

int writeText(const std::string& text) {
    return writeOutput([&] { writeStandardOutput(nullptr, text.data(), text.size()); });
}

}  // namespace

int main(int argc, char** argv) {
    openClosedStandardStreams();
    const CommandLine commandLine = parseCommandLine(argc, argv);
    static ProgramState state;  // lives for the whole run
    switch (commandLine.action) {
        case CommandAction::Refuse:
            writeErrorNote(
                ("tripulsarium: " + commandLine.refusal + "\n" + (commandLine.withHint ? COMMAND_LINE_HINT : ""))
                    .c_str());
            return EXIT_BAD_COMMAND_LINE;
        case CommandAction::ShowHelp: return writeText(usageText());
        case CommandAction::ShowVersion: return writeText(versionText());
        case CommandAction::WriteBatchChart:
            return writeOutput([&] {
                writeBatchChart(state, commandLine.batch, ByteSink{nullptr, writeStandardOutput});
            });
        case CommandAction::RunProgram: break;
    }

    static SystemPrinterContext printer;
    printer.device.whileWaiting = serveConsoleWhilePrinting;
    printer.device.whileWaitingContext = &state.console;
    printer.namedTarget = commandLine.printerTarget;
    state.printer.device = systemPrinterDevice(printer);

    if (!startPlatform(state.console)) return EXIT_TERMINAL_UNSUITABLE;
    printer.device.signals = platformSignals();
    printer.spooler.signals = printer.device.signals;
    printer.connection.watchSignals = true;
    setSignalEndHook(giveUpListing, &state.printer);
    // A failed write of the transcript ends the run with 74, or with the
    // status the program already has when only its last page failed.
    int status = 0;
    std::optional<OutputFailed> failure;
    try {
        status = runProgram(state);
    } catch (const OutputFailed& failed) {
        failure = failed;
        status = EXIT_WRITE_ERROR;
    }
    try {
        stopPlatform(state.console);
    } catch (const OutputFailed& failed) {
        if (!failure) failure = failed;
        if (status == 0) status = EXIT_WRITE_ERROR;
    }
    if (failure) {
        reportWriteError(*failure);
        return status;
    }
    if (platformInputEnded()) writeErrorNote(INPUT_ENDED_NOTE);
    const std::string printerNote = systemPrinterNote(printer);
    if (!printerNote.empty()) writeErrorNote(printerNote.c_str());
    return status;
}
