/*
 * Throws ProgramError by value, so control never returns to the caller.
 */
#include "state/program_error.h"

void raiseProgramError(ErrorNumber number) { throw ProgramError{number}; }
