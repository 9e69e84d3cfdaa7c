// Program entry: sets up the platform, runs the program, and turns the
// outcome into the exit status.
#include "app/program_screens.h"
#include "platform/platform_session.h"
#include "platform/printer_device.h"
#include "state/program_state.h"

namespace {

// While the printer keeps the program waiting, Ctrl+C and resizes are served.
void serveConsoleWhilePrinting(void* context) {
    serviceConsoleEvents(*static_cast<ConsoleServices*>(context));
}

}  // namespace

int main() {
    static ProgramState state;  // lives for the whole run
    static PrinterDeviceContext printer;
    printer.whileWaiting = serveConsoleWhilePrinting;
    printer.whileWaitingContext = &state.console;
    state.printer.device = realPrinterDevice(printer);

    if (!startPlatform(state.console)) return EXIT_TERMINAL_UNSUITABLE;
    int status = runProgram(state);
    stopPlatform(state.console);
    if (platformInputEnded()) writeErrorNote(INPUT_ENDED_NOTE);
    return status;
}
