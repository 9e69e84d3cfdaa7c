#include "console/fatal_report.h"

#include "console/error_messages.h"
#include "console/output_target.h"

namespace {

constexpr int FATAL_PAUSE_MILLISECONDS = 500;

[[noreturn]] void waitAndEnd(ConsoleServices& console, int status) {
    OutputTarget screen = screenTarget(console);
    endLine(screen);
    putScreenCharacters(console, "Hit any key to return to system");
    if (console.display.interactive) {
        if (console.keyboard.discardTypedKeys) {
            console.keyboard.discardTypedKeys(console.keyboard.context, FATAL_PAUSE_MILLISECONDS);
        }
        try {
            readKey(console);
        } catch (const InputEnded&) {
        } catch (const BreakRequest&) {
        }
    }
    endLine(screen);
    throw ProgramExit{status};
}

}  // namespace

void reportFatalError(ConsoleServices& console, ErrorNumber number, const char* where) {
    OutputTarget screen = screenTarget(console);
    endLine(screen);
    putScreenCharacters(console, errorMessageText(number) + " in " + where);
    endLine(screen);
    waitAndEnd(console, number);
}

void reportBreak(ConsoleServices& console) {
    putScreenCharacters(console, "*Break*");
    endLine(screenTarget(console));
    waitAndEnd(console, EXIT_AFTER_BREAK);
}
