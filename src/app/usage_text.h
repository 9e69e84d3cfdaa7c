// What the program says of itself: the usage text of --help, the lines of
// --version, and the hint after a refused command line.
#pragma once
#include <string>

// The version as the build names it.
const char* programVersion();
// Each ends with a line end.
std::string usageText();
std::string versionText();
constexpr const char* COMMAND_LINE_HINT = "Try 'tripulsarium --help'.\n";
