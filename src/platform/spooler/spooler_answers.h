// What a print spooler says, read as the ErrorNumbers the device error
// handler knows: a destination's state and reasons, and a request's status.
#pragma once
#include <string>

#include "state/program_error.h"

// printer-state as IPP numbers it.
constexpr int SPOOLER_STATE_IDLE = 3;
constexpr int SPOOLER_STATE_PROCESSING = 4;
constexpr int SPOOLER_STATE_STOPPED = 5;

// job-state as IPP numbers it, the states a job ends in.
constexpr int SPOOLER_JOB_CANCELED = 7;
constexpr int SPOOLER_JOB_ABORTED = 8;
constexpr int SPOOLER_JOB_COMPLETED = 9;

// 0 when the destination can take the listing; otherwise 27 (out of paper),
// 24 (stopped, paused or off line) or 25 (an error reason). The reasons are
// printer-state-reasons, comma-separated, each keyword with or without its
// -report, -warning or -error suffix.
ErrorNumber spoolerStateNumber(int printerState, const std::string& reasons);

// Whether a destination sets text into pages itself, told by its
// printer-make-and-model (null when it has none). A queue with a driver
// sends text through the driver's text filter, which ends the last page on
// its own; the scheduler names a queue without one, which hands the bytes
// on as they are, a "Local Raw Printer". Of a destination with no make and
// model nothing is known: it is taken as one that does not.
bool spoolerFormatsText(const char* makeAndModel);

// What the state of a job that ended while its program still sent it says,
// for a message: "the job was cancelled" (someone's cancel), "the job was
// aborted" (the scheduler's); null for a state in which a job still takes
// its document.
const char* spoolerJobEndedCause(int jobState);

// The ErrorNumber of a request that failed with an IPP status: 0 for a
// success, 70 when the user may not print there, 68 for an unknown
// destination, 24 when the scheduler cannot be reached or is busy, 25 for a
// refusal of any other kind.
ErrorNumber spoolerStatusNumber(int ippStatus);
