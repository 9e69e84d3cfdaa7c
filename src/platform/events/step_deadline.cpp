#include "platform/events/step_deadline.h"

#include "state/devices.h"

// Alone in its file, so that a test build of the program can link a shorter
// deadline of its own in its place.
int printerStepDeadlineMilliseconds() { return PRINTER_STEP_DEADLINE_MILLISECONDS; }
