// Program entry: reads the command line, sets up the platform, runs the
// program, and turns the outcome into the exit status.
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/batch_chart.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/option_values.h"
#include "app/today_glance.h"
#include "app/usage_text.h"
#include "console/error_messages.h"
#include "console/message_quoting.h"
#include "console/output_buffer.h"
#include "platform/config/config_file.h"
#include "platform/picture/picture_chart.h"
#include "platform/picture/picture_print.h"
#include "platform/printer/batch_printer.h"
#include "platform/printer/printer_target.h"
#include "platform/printer/system_printer.h"
#include "platform/session/closed_streams.h"
#include "platform/session/local_date.h"
#include "platform/session/platform_session.h"
#include "platform/streams/output_file.h"
#include "platform/streams/standard_output.h"
#include "platform/terminal/locale_choice.h"
#include "platform/terminal/terminal_output.h"
#include "state/program_state.h"

namespace {

// --help, --version and the batch chart: all their output on standard
// output, and a failed write is a failure.
template <typename Write>
int writeOutput(Write&& writeAll) {
    try {
        writeAll();
        flushOutput(standardOutput());
        return 0;
    } catch (const OutputFailed& failure) {
        reportWriteError(failure);
        return EXIT_WRITE_ERROR;
    }
}

int writeText(const std::string& text) {
    return writeOutput([&] { appendOutput(standardOutput(), text); });
}

// --chart with --printer: the listing on that printer, found as option 2
// finds it, and nothing on standard output. A failure ends it with the
// error's message and its number as the exit status; a signal that ends
// the program gives the listing up first.
int printBatch(ProgramState& state, const BatchRequest& request, const std::string& target) {
    static BatchPrinterContext printer;  // "LPT1", for the whole run
    startBatchPrinter(printer, state, target);
    try {
        printBatchChart(state, request);
        return 0;
    } catch (const ProgramExit& exit) {
        writeProgramNote("printing on " + quoteForMessage(target, Quoting::Always) + ": " +
                         printerFailureText(printer.printer, static_cast<ErrorNumber>(exit.status)));
        const std::string note = systemPrinterNote(printer.printer);
        if (!note.empty()) writeErrorNote(note.c_str());
        return exit.status;
    }
}

// The settings of the configuration file; false after a line on standard
// error when it cannot be read or a line of it is wrong.
bool readSettingsFile(Settings& settings) {
    settings.path = configFilePath();
    const ConfigFile file = readConfigFile(settings.path);
    if (file.state == ConfigFileState::Missing) return true;
    if (file.state == ConfigFileState::Unreadable) {
        chooseCharsetLocaleOnce();
        writeProgramNote(quoteForMessage(settings.path, Quoting::WhereNeeded, PATH_MAX) + ": " + file.failure);
        return false;
    }
    if (readSettings(file.text, settings).empty()) return true;
    // Said again in the user's character set, as a refusal is.
    chooseCharsetLocaleOnce();
    settings.lines.clear();
    writeProgramNote(readSettings(file.text, settings));
    return false;
}

// The printer that "LPT1" names: the command line's, else the one the
// environment names, else the file's.
std::string namedPrinter(const CommandLine& commandLine) {
    if (!commandLine.printerTarget.empty()) return commandLine.printerTarget;
    const char* environment = std::getenv(PRINTER_TARGET_VARIABLE);
    if (environment != nullptr && environment[0] != '\0') return "";
    return commandLine.settingsPrinter;
}

// The request with its start, when it is today, the local date.
BatchRequest datedRequest(const BatchRequest& batch) {
    BatchRequest request = batch;
    if (request.startToday) request.start = localDate();
    return request;
}

// The batch chart on standard output, a picture or a listing; its status.
int writeBatch(ProgramState& state, const BatchRequest& request) {
    if (isPictureFormat(request.format)) return writePictureChart(request);
    return writeOutput([&] { writeBatchChart(state, request, standardOutput()); });
}

}  // namespace

int main(int argc, char** argv) {
    openClosedStandardStreams();
    // --help and --version read no file: a broken one does not hide them.
    Settings settings;
    CommandLine commandLine = parseCommandLine(argc, argv, settings);
    if (commandLine.action != CommandAction::ShowHelp && commandLine.action != CommandAction::ShowVersion) {
        if (!readSettingsFile(settings)) return EXIT_BAD_COMMAND_LINE;
        commandLine = parseCommandLine(argc, argv, settings);
    }
    static ProgramState state;  // lives for the whole run
    switch (commandLine.action) {
        case CommandAction::Refuse:
            // The refusal quotes what was typed; read again in the user's
            // character set, it shows their letters as letters.
            chooseCharsetLocaleOnce();
            commandLine = parseCommandLine(argc, argv, settings);
            writeErrorNote(
                ("tripulsarium: " + commandLine.refusal + "\n" + (commandLine.withHint ? COMMAND_LINE_HINT : ""))
                    .c_str());
            return EXIT_BAD_COMMAND_LINE;
        case CommandAction::ShowHelp: return writeText(usageText());
        case CommandAction::ShowVersion: return writeText(versionText());
        case CommandAction::WriteBatchChart: {
            BatchRequest request = datedRequest(commandLine.batch);
            if (request.format == BatchFormat::Ics) {
                // A chart from today is checked now that its start is known.
                const std::string span = calendarSpanRefusal(request);
                if (!span.empty()) {
                    writeProgramNote(span);
                    return EXIT_BAD_COMMAND_LINE;
                }
                request.timeStamp = utcTimeStamp();
            }
            if (!commandLine.printerTarget.empty()) {
                if (request.format == BatchFormat::Pdf) return printPictureChart(request, commandLine.printerTarget);
                return printBatch(state, request, commandLine.printerTarget);
            }
            // The module is opened before any file is made.
            if (isPictureFormat(request.format) && !pictureModuleReady()) return 1;
            return writeBatchOutput(request.outputPath, isBinaryFormat(request.format), batchFormatName(request.format),
                                    [&] { return writeBatch(state, request); });
        }
        case CommandAction::ShowToday: {
            BatchRequest request = datedRequest(commandLine.batch);
            return writeBatchOutput(request.outputPath, false, batchFormatName(request.format), [&] {
                return writeOutput([&] { writeTodayGlance(state, request, standardOutput()); });
            });
        }
        case CommandAction::RunProgram: break;
    }

    if (!startPlatform(state.console, commandLine.colour)) return EXIT_TERMINAL_UNSUITABLE;
    static SystemPrinterContext printer;  // "LPT1", for the whole run
    startSystemPrinter(printer, state, namedPrinter(commandLine));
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
