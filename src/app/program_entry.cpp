/*
 * Runs the driver and turns the ways it can end into an exit status; the outer handlers also catch
 * what is thrown while the inner ones report.
 */
#include "app/program_entry.h"

#include "app/driver.h"
#include "console/fatal_report.h"

int runProgram(ProgramState& state) {
    try {
        try {
            runDriver(state);
            return 0;
        } catch (const ProgramError& error) {
            // stageName still holds the stage that was running when the error was thrown.
            reportFatalError(state.console, error.number, state.stageName);
        } catch (const BreakRequest&) {
            reportBreak(state.console);
        }
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const InputEnded&) {
        return EXIT_INPUT_ENDED;
    } catch (const BreakRequest&) {
        return EXIT_AFTER_BREAK;  // a second Ctrl+C during the report
    }
}
