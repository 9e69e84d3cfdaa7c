// The step deadline of the test build of the program that the end-to-end
// tests which wait a deadline out run: 3 s in place of the shipped 10 s.
// Linked ahead of the platform library, it stands in for the definition
// there.
#include "platform/printer/step_deadline.h"

int printerStepDeadlineMilliseconds() { return 3000; }
