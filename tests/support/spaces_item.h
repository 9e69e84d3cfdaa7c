// writeSpaces, the output item of count spaces (count below 0 raised to 0,
// then reduced modulo the target's line width): no output of the program
// writes it, the tests of the output items do.
#pragma once
#include <cstdint>

#include "console/output_target.h"

void writeSpaces(OutputTarget target, std::int16_t count);
