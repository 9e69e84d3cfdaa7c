/*
 * Puts pointers to its own script and printer into the state.
 */
#include "support/test_program.h"

TestProgram::TestProgram() {
    attachKeyScript(state.console, script);
    state.printer.device = testPrinterDevice(printer);
}
