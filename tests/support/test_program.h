// The program under test: a program state with the scripted keyboard and
// display on its console and the test printer behind its printer channel.
#pragma once
#include "state/program_state.h"
#include "support/scripted_console.h"
#include "support/test_printer.h"

struct TestProgram {
    ProgramState state;
    KeyScript script;
    TestPrinter printer;

    // Attaches the script to the console (a blank screen) and the printer to
    // the channel.
    TestProgram();
    // The device records point into this one: it stays where it was made.
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;
};
