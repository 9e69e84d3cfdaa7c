// The print spooler behind "LPT1": one listing is one job, streamed step by
// step. The PrinterDevice record filled with a spooler job, and the record of
// the spooler's calls behind it (libcups, or a scripted spooler in tests).
#pragma once
#include <cstddef>
#include <string>

#include "platform/events/signal_events.h"
#include "platform/spooler/listing_copy.h"
#include "platform/spooler/spooler_answers.h"
#include "state/devices.h"

// The destination's state is asked before the first step and then at most
// this often, so that a long listing costs no round trip per line.
constexpr int SPOOLER_STATE_INTERVAL_MILLISECONDS = 1000;

struct SpoolerDestination {
    int state = 3;             // printer-state: 3 idle, 4 processing, 5 stopped
    std::string reasons;       // printer-state-reasons, comma-separated
    bool formatsText = false;  // it sets text into pages (spoolerFormatsText)
};

// What the spooler says of a job it was asked about.
struct SpoolerJob {
    bool known = false;  // false: the spooler has no such job
    int state = 0;       // job-state
    std::string title;
    int kilobytes = 0;  // of documents it holds (job-k-octets)
};

// The spooler's calls. A destination is "name" or "name/instance". Every call
// that can fail returns 0 or the ErrorNumber its failure maps to.
struct SpoolerSystem {
    void* context = nullptr;
    // The user's or the server's default destination: true and its name.
    bool (*defaultDestination)(void* context, std::string* destination) = nullptr;
    // The destination's state; 68 when the spooler knows no such destination.
    ErrorNumber (*destinationState)(void* context, const std::string& destination, SpoolerDestination* state) = nullptr;
    // Creates the job with the title and starts its one document (plain
    // text, sent as a stream): *jobId is the job's number.
    ErrorNumber (*startJob)(void* context, const std::string& destination, const std::string& title,
                            int* jobId) = nullptr;
    // Adds the bytes to the document of the job in progress.
    ErrorNumber (*writeJob)(void* context, const char* data, std::size_t size) = nullptr;
    // Ends the document: the job is complete and prints.
    ErrorNumber (*finishJob)(void* context, const std::string& destination) = nullptr;
    // Drops the job in progress, whatever it has received.
    void (*cancelJob)(void* context, const std::string& destination, int jobId) = nullptr;
    // What the spooler holds of the job on the destination (asked after the
    // job's document broke off).
    ErrorNumber (*jobStanding)(void* context, const std::string& destination, int jobId, SpoolerJob* job) = nullptr;
    long long (*nowMilliseconds)(void* context) = nullptr;  // a monotonic clock
};

struct SpoolerJobContext {
    SpoolerSystem system;
    std::string destination;
    // A signal that cut a wait on the spooler short is handled at once (a
    // Ctrl+C ends the listing rather than bringing the operator message).
    SignalEvents signals;
    int stateIntervalMilliseconds = SPOOLER_STATE_INTERVAL_MILLISECONDS;

    int jobId = 0;         // 0: no job in progress
    std::string title;     // the listing's
    std::string jobTitle;  // the job's: the listing's, or that of its continuation
    // The job's document broke off (the connection to the spooler, or the
    // spooler refused the rest): the next step goes to a new job, which
    // begins the listing again or continues it, as the spooler holds the
    // broken one.
    bool jobBroken = false;
    // The spooler did not answer a question since the job last took a step.
    bool spoolerLost = false;
    // What the last failed call failed for, where its ErrorNumber does not
    // say it (a job cancelled from outside); null otherwise.
    const char* failureCause = nullptr;
    // What the listing has handed to its job.
    ListingCopy copy;
    bool stateDue = true;
    long long stateAskedAt = 0;
    // The destination sets text into pages, as its state said at the
    // opening.
    bool formatsText = false;
    // The end of what was handed over waits for what follows, and is left
    // out after the last step of a listing: the CR LF after a form feed,
    // which a text filter would make an empty page, and on a destination
    // that sets text into pages the form feed before it too, which after a
    // page filled to its last line would add an empty one (the filter ends
    // the last page itself).
    std::string held;
    char lastByte = 0;
};

// The PrinterDevice record of a spooler job on the context's destination (the
// context must outlive the record).
PrinterDevice spoolerPrinterDevice(SpoolerJobContext& context);
