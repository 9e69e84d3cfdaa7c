// The batch chart's printer: the system printer, with a signalfd of its own
// that the printer's waits watch and that is looked at before each step.
#include "platform/printer/batch_printer.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "console/printer_output.h"
#include "platform/events/default_action.h"

namespace {

BatchPrinterContext& batchOf(void* context) { return *static_cast<BatchPrinterContext*>(context); }

// A signal that has come ends the program by that signal, the listing given
// up first.
void endOnPendingSignal(void* context) {
    BatchPrinterContext& batch = batchOf(context);
    signalfd_siginfo info{};
    if (read(batch.signalFd, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return;
    const int number = static_cast<int>(info.ssi_signo);
    abandonPrinter(*batch.channel);
    endByDefaultAction(number);
}

ErrorNumber openBatchPrinter(void* context, const Text& title) {
    endOnPendingSignal(context);
    PrinterDevice& system = batchOf(context).system;
    return system.open(system.context, title);
}

std::size_t writeBatchPrinter(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    endOnPendingSignal(context);
    PrinterDevice& system = batchOf(context).system;
    return system.writeStep(system.context, data, size, failure);
}

ErrorNumber closeBatchPrinter(void* context) {
    endOnPendingSignal(context);
    PrinterDevice& system = batchOf(context).system;
    return system.close(system.context);
}

void cancelBatchPrinter(void* context) {
    PrinterDevice& system = batchOf(context).system;
    system.cancel(system.context);
}

}  // namespace

void startBatchPrinter(BatchPrinterContext& context, ProgramState& state, const std::string& namedTarget) {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    for (int number : ENDING_SIGNALS) sigaddset(&held, number);
    sigprocmask(SIG_BLOCK, &held, nullptr);
    context.signalFd = signalfd(-1, &held, SFD_NONBLOCK | SFD_CLOEXEC);
    context.channel = &state.printer;

    startSystemPrinter(context.printer, state, namedTarget);
    // No screen to keep shown while the printer waits; its waits end when a
    // held signal comes.
    const SignalEvents signals{.fd = context.signalFd, .context = &context, .handlePending = endOnPendingSignal};
    context.printer.device.whileWaiting = nullptr;
    context.printer.device.signals = signals;
    context.printer.spooler.signals = signals;
    context.system = state.printer.device;
    state.printer.device = PrinterDevice{
        .context = &context,
        .open = openBatchPrinter,
        .writeStep = writeBatchPrinter,
        .close = closeBatchPrinter,
        .cancel = cancelBatchPrinter,
    };
}
