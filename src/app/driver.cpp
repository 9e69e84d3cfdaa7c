#include "app/driver.h"

#include "app/program_screens.h"

void runDriver(ProgramState& state) {
    ConsoleServices& console = state.console;
    state.stageName = "title screen";
    showTitleScreen(console);
    do {
        state.stageName = "another chart question";
    } while (askForAnotherChart(console));
    state.stageName = "farewell screen";
    showFarewell(console);
}
