// Text: a sequence of 8-bit code page 437 codes with an explicit length (code
// 0 may occur inside, as in an extended key).
#pragma once
#include <string>

using Text = std::string;
