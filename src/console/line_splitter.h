// Splitting a typed line into the expected number and text items, with the
// checks that decide whether the line must be typed again.
#pragma once
#include <vector>

#include "console/list_input.h"
#include "console/text.h"
#include "state/program_error.h"

enum class SplitOutcome { Accepted, Redo, Error };

struct SplitResult {
    SplitOutcome outcome = SplitOutcome::Redo;
    std::vector<InputValue> values;  // one per item, only when Accepted
    ErrorNumber error = 0;           // 6 or 13, only for Error
};

// Error when reading an item raised a ProgramError (or a number does not fit
// single precision: 6); Redo when the fields do not match the items.
SplitResult splitLine(const Text& line, const std::vector<InputItem>& items);
