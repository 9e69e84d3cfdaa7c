// The screens of the program's own flow: the title, the question for another
// chart and the farewell.
#pragma once
#include "console/console_services.h"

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
