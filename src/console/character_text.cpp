/*
 * Makes a one-character text from a code that fits a byte.
 */
#include "console/character_text.h"

#include "state/program_error.h"

Text characterText(int code) {
    if (code < 0 || code > 255) raiseProgramError(ILLEGAL_FUNCTION_CALL);
    return Text(1, static_cast<char>(code));
}
