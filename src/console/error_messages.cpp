/*
 * Finds the message for an error number by searching a constant table from the top, with a fixed
 * text for numbers not listed.
 */
#include "console/error_messages.h"

#include <array>

namespace {

struct ErrorMessage {
    ErrorNumber number;
    const char* text;
};

// The size must match the rows: one row too many does not compile, while a size too large adds
// zeroed rows with a null text, which number 0 would match.
constexpr std::array<ErrorMessage, 21> ERROR_MESSAGES{{
    {5, "Illegal function call"},
    {6, "Overflow"},
    {9, "Subscript out of range"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {61, "Disk full"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {75, "Path/File access error"},
    {76, "Path not found"},
}};

}  // namespace

Text errorMessageText(ErrorNumber number) {
    for (const ErrorMessage& message : ERROR_MESSAGES) {
        if (message.number == number) return message.text;
    }
    return "Unprintable error";
}
