// The number and text items a typed line is expected to hold, and the
// splitting of the line into them, with the checks that decide whether the
// line must be typed again.
#pragma once
#include <vector>

#include "console/character_text.h"
#include "state/program_error.h"

// GCC takes the scoped enumerator Text for a shadow of the type Text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class InputItem { Number, Text };
#pragma GCC diagnostic pop

struct InputValue {
    float number = 0;  // for a number item
    Text text;         // for a text item
};

enum class SplitOutcome { Accepted, Redo, Error };

struct SplitResult {
    SplitOutcome outcome = SplitOutcome::Redo;
    std::vector<InputValue> values;  // one per item, only when Accepted
    ErrorNumber error = 0;           // 6 or 13, only for Error
};

// Error when reading an item raised a ProgramError (or a number does not fit
// single precision: 6); Redo when the fields do not match the items.
SplitResult splitLine(const Text& line, const std::vector<InputItem>& items);
