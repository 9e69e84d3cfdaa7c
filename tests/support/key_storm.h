// Random key presses for storm tests: every character code but Ctrl+C, and
// every extended key (code 0 plus a scan code), known or not.
#pragma once
#include <random>
#include <string>

#include "console/character_text.h"

// A random key; never Ctrl+C (code 3), never one of the single-character keys
// listed in excluded. Editing keys of the line editor come more often than
// their share, so that long storms move the cursor and switch modes.
Text randomKey(std::mt19937& random, const std::string& excluded = "");
