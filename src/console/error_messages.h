// The message text of every ErrorNumber.
#pragma once
#include "console/character_text.h"
#include "state/program_error.h"

// "Unprintable error" for a number without a text of its own.
Text errorMessageText(ErrorNumber number);
