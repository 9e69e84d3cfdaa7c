// The program's number format: sign position, at most 7 significant digits,
// exponent form when needed, one trailing blank.
#pragma once
#include "console/text.h"

Text formatNumber(float value);
