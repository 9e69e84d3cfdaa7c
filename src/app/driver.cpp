#include "app/driver.h"

#include "app/program_screens.h"
#include "errors/error_handler.h"

void runDriver(ProgramState& state) {
    ConsoleServices& console = state.console;
    installErrorHandler(state);
    state.stageName = "title screen";
    showTitleScreen(console);
    do {
        state.stageName = "another chart question";
    } while (askForAnotherChart(console));
    state.stageName = "farewell screen";
    showFarewell(console);
}
