/*
 * Runs the stages in order and goes back to the dialog for as long as the user asks for another
 * chart. Each stage's name goes into the shared state before the stage starts, so that an error
 * thrown inside it is reported under the right name. runProgram wraps this sequence and turns
 * errors, breaks and exits into a status.
 */
#include "app/driver.h"

#include "app/chart_dialog.h"
#include "app/chart_summary.h"
#include "app/program_screens.h"
#include "chart/printer_chart.h"
#include "chart/screen_chart.h"
#include "console/fatal_report.h"
#include "console/printer_output.h"
#include "errors/error_handler.h"

void runDriver(ProgramState& state) {
    ConsoleServices& console = state.console;
    installErrorHandler(state);
    state.stageName = "title screen";
    showTitleScreen(console);
    do {
        state.stageName = "chart dialog";
        runChartDialog(state);
        state.stageName = "chart summary";
        showChartSummary(state);
        if (chooseDestination(state) == ChartDestination::Screen) {
            state.stageName = "screen chart";
            writeScreenChart(state);
        } else {
            state.stageName = "printer readiness";
            waitForPrinterReady(state);
            state.stageName = "printer chart";
            writePrinterChart(state);
        }
        state.stageName = "another chart question";
    } while (askForAnotherChart(console));
    state.stageName = "farewell screen";
    showFarewell(console);
}

int runProgram(ProgramState& state) {
    // Two levels are needed because an exception thrown inside a handler skips the handlers beside
    // it: what the reports throw reaches the outer ones.
    try {
        try {
            runDriver(state);
            return 0;
        } catch (const ProgramError& error) {
            // The printer is given up before the report, whichever destination the chart had.
            abandonPrinter(state.printer);
            reportFatalError(state.console, error.number, state.stageName);
        } catch (const BreakRequest&) {
            abandonPrinter(state.printer);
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
