// The device error handler: the operator message for a device failure, read
// back with an answer nobody uses, or the fatal report for anything else.
#include "errors/error_handler.h"

#include "console/fatal_report.h"
#include "console/list_input.h"

namespace {

struct OperatorMessage {
    ErrorNumber numbers[3];  // 0 ends the list
    const char* message;
    bool withMark;  // "? " after the message
};

// Searched from the top; the first row naming the number is taken.
const OperatorMessage OPERATOR_MESSAGES[] = {
    {{24, 25, 27}, "DEVICE NOT READY. FIX AND PRESS ENTER.", false},
    {{53, 0, 0}, "FILE NOT FOUND. NEW FILE NAME", true},
    {{57, 72, 0}, "BAD DISK. REPALCE AND PRESS ENTER.", false},
    {{61, 67, 0}, "DISK FULL. REPLACE AND PRESS ENTER.", false},
    {{64, 0, 0}, "BAD FILE NAME. NEW FILE NAME", true},
    {{70, 0, 0}, "DISK WRITE PROTECTED. CHANGE AND PRESS ENTER.", false},
    {{71, 0, 0}, "DISK NOT READY. FIX AND PRESS ENTER.", false},
};

const OperatorMessage* findOperatorMessage(ErrorNumber number) {
    for (const OperatorMessage& row : OPERATOR_MESSAGES) {
        for (ErrorNumber listed : row.numbers) {
            if (listed != 0 && listed == number) return &row;
        }
    }
    return nullptr;
}

}  // namespace

void installErrorHandler(ProgramState& state) {
    state.errorHandler.inForce = true;
    state.errorHandler.handling = false;
}

void handleProgramError(ProgramState& state, ErrorNumber number) {
    ErrorHandlerState& handler = state.errorHandler;
    if (!handler.inForce || handler.handling) {
        abandonPrinter(state.printer);
        reportFatalError(state.console, number, state.stageName);
    }
    handler.handling = true;
    const OperatorMessage* row = findOperatorMessage(number);
    if (row == nullptr) {
        handler.inForce = false;
        handler.handling = false;
        abandonPrinter(state.printer);
        reportFatalError(state.console, number, state.stageName);
    }
    try {
        inputList(state.console, row->message, row->withMark, {InputItem::Text});
    } catch (const ProgramError& failure) {
        // Still handling: this ends the program.
        handleProgramError(state, failure.number);
    }
    handler.handling = false;
}
