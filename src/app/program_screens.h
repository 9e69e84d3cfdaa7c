// The screens of the program's own flow: the title, the destination menu,
// the printer readiness box, the question for another chart and the
// farewell.
#pragma once
#include "console/console_operations.h"
#include "state/program_state.h"

inline constexpr char TITLE_TEXT[] = "TRIPULSARIUM";
inline constexpr char VERSION_TEXT[] = "Version 2.0C";
inline constexpr char FIRST_NOTICE_TEXT[] = "Physical, sensitivity, intellectual";
inline constexpr char SECOND_NOTICE_TEXT[] = "Charts for the screen and the printer";
inline constexpr char SPACE_BAR_TEXT[] = "Press SpaceBar to continue.";
inline constexpr char ANOTHER_CHART_TEXT[] = "Do you want another chart (Y/N)";
inline constexpr char FAREWELL_TEXT[] = "Program terminated";

// Clears the screen, draws the title and returns on the space bar.
void showTitleScreen(ConsoleServices& console);
// Clears the screen, asks, and returns true for Y or y, false for N or n.
bool askForAnotherChart(ConsoleServices& console);
// Clears the screen and draws the farewell box.
void showFarewell(ConsoleServices& console);

// The destination menu under the summary: key 1 for the screen, key 2 for
// the printer.
enum class ChartDestination { Screen, Printer };

// Writes the menu below the summary and waits for key 1 or 2; every other
// key is discarded without echo.
ChartDestination chooseDestination(ProgramState& state);

// The printer readiness box under the summary, which waits for Enter before
// the printer chart begins. It does not touch the printer.
void waitForPrinterReady(ProgramState& state);
