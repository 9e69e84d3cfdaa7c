// The waits of the test build of the program that the end-to-end tests
// which wait one out run: a printer step's deadline of 3 s in place of the
// shipped 10 s, and half a second in place of 2 s for a reader of the
// transcript that takes nothing while the program ends by a signal. Linked
// ahead of the platform library, these stand in for the definitions there.
#include "platform/events/step_deadline.h"
#include "platform/session/ending_stall.h"

int printerStepDeadlineMilliseconds() { return 3000; }

int endingStallMilliseconds() { return 500; }
