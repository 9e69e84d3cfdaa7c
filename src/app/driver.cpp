#include "app/driver.h"

#include "app/chart_dialog.h"
#include "app/chart_summary.h"
#include "app/program_screens.h"
#include "chart/printer_chart.h"
#include "chart/screen_chart.h"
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
