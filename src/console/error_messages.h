// The message text of every ErrorNumber.
#pragma once
#include "console/program_error.h"
#include "console/text.h"

// "Unprintable error" for a number without a text of its own.
Text errorMessageText(ErrorNumber number);
