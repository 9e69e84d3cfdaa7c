// ProgramError: the failure that an operation raises, carrying its ErrorNumber,
// and the other ways out that unwind to the program entry.
#pragma once
#include <cstdint>

using ErrorNumber = std::uint16_t;

struct ProgramError {
    ErrorNumber number;
};

[[noreturn]] void raiseProgramError(ErrorNumber number);

constexpr ErrorNumber ILLEGAL_FUNCTION_CALL = 5;
constexpr ErrorNumber OVERFLOW_ERROR = 6;
constexpr ErrorNumber TYPE_MISMATCH = 13;
constexpr ErrorNumber DEVICE_TIMEOUT = 24;
constexpr ErrorNumber DEVICE_FAULT = 25;
constexpr ErrorNumber OUT_OF_PAPER = 27;
constexpr ErrorNumber BAD_FILE_NUMBER = 52;
constexpr ErrorNumber FILE_ALREADY_OPEN = 55;
constexpr ErrorNumber DEVICE_IO_ERROR = 57;
constexpr ErrorNumber TOO_MANY_FILES = 67;
constexpr ErrorNumber DEVICE_UNAVAILABLE = 68;
constexpr ErrorNumber PERMISSION_DENIED = 70;
constexpr ErrorNumber PATH_ACCESS_ERROR = 75;
constexpr ErrorNumber PATH_NOT_FOUND = 76;

// Ctrl+C (the signal on a terminal, code 3 from redirected input): ends the
// program with "*Break*".
struct BreakRequest {};

// Redirected standard input ended while the program waited for a key.
struct InputEnded {};

// Thrown by the procedures that end the program (the fatal report); the
// program entry turns it into the exit status.
struct ProgramExit {
    int status;
};

constexpr int EXIT_AFTER_BREAK = 130;
constexpr int EXIT_INPUT_ENDED = 1;
