// The fatal error report and the Break ending: the message, the wait for a
// key, and the exit status.
#include "console/fatal_report.h"

#include "console/error_messages.h"

namespace {

// Long enough to see the report before a key typed in a hurry can end it.
constexpr int REPORT_PAUSE_MILLISECONDS = 500;

// "Hit any key to return to system", the pause, one key, and the end.
[[noreturn]] void waitAndExit(ConsoleServices& console, int status) {
    screenLineEnd(console);
    putScreenCharacters(console, "Hit any key to return to system");
    if (console.display.interactive) {
        // Shown before the pause, so that the pause is spent reading it.
        if (console.display.present) console.display.present(console.display.context, console.screen);
        try {
            if (console.keyboard.discardTypedKeys != nullptr) {
                console.keyboard.discardTypedKeys(console.keyboard.context, REPORT_PAUSE_MILLISECONDS);
            }
            readKey(console);
        } catch (const BreakRequest&) {
            // The program is ending anyway, with the same status.
        } catch (const InputEnded&) {
        }
    }
    screenLineEnd(console);
    throw ProgramExit{status};
}

}  // namespace

void reportFatalError(ConsoleServices& console, ErrorNumber number, const char* where) {
    screenLineEnd(console);
    Text report = errorMessageText(number);
    if (where != nullptr && *where != '\0') {
        report += " in ";
        report += where;
    }
    putScreenCharacters(console, report);
    screenLineEnd(console);
    waitAndExit(console, number);
}

void reportBreak(ConsoleServices& console) {
    putScreenCharacters(console, "*Break*");
    waitAndExit(console, EXIT_AFTER_BREAK);
}
