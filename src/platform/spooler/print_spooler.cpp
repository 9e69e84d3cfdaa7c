// A listing as a spooler job: the job at the opening, each accepted step
// added to its document, the destination's state asked now and then, the job
// completed at the close or cancelled when the listing is given up; after
// the job's document broke off, a new job that begins the listing again or
// continues it.
#include "platform/spooler/print_spooler.h"

#include <string_view>

#include "platform/spooler/spooler_answers.h"

namespace {

// The title of a job that continues a listing the spooler holds the start of.
constexpr const char* CONTINUED_SUFFIX = " (continued)";

SpoolerJobContext& jobOf(void* context) { return *static_cast<SpoolerJobContext*>(context); }

long long now(SpoolerJobContext& job) { return job.system.nowMilliseconds(job.system.context); }

// Whether the job the spooler tells of under the number is still the one it
// was given (a restarted one may give the number to another).
bool isOurs(const SpoolerJobContext& job, const SpoolerJob& told) { return told.known && told.title == job.jobTitle; }

// 0 while the job in progress can take the rest of the listing; 25 when it
// was cancelled or aborted meanwhile (failureCause says which), and the job
// is taken as broken: the repeated step begins the listing again in a new
// one.
ErrorNumber askJobState(SpoolerJobContext& job) {
    if (job.jobId == 0 || job.jobBroken) return 0;
    SpoolerJob standing;
    const ErrorNumber failure = job.system.jobStanding(job.system.context, job.destination, job.jobId, &standing);
    if (failure != 0 || !isOurs(job, standing)) return failure;
    const char* cause = spoolerJobEndedCause(standing.state);
    if (cause == nullptr) return 0;
    job.jobBroken = true;
    job.failureCause = cause;
    return DEVICE_FAULT;
}

// 0 when the destination and the job in progress can take output, or why
// not; *answer (when given) is what the destination said.
ErrorNumber askState(SpoolerJobContext& job, SpoolerDestination* answer = nullptr) {
    SpoolerDestination state;
    ErrorNumber failure = job.system.destinationState(job.system.context, job.destination, &state);
    if (answer != nullptr) *answer = state;
    if (failure == 0) failure = askJobState(job);
    // A spooler that did not answer may have taken the job's connection
    // with it: only the next write can tell.
    if (failure != 0 && job.failureCause == nullptr) job.spoolerLost = true;
    job.stateAskedAt = now(job);
    if (failure == 0) failure = spoolerStateNumber(state.state, state.reasons);
    // After a failure the next attempt (the repeated step) asks again.
    job.stateDue = failure != 0;
    return failure;
}

void forgetJob(SpoolerJobContext& job) {
    job.jobId = 0;
    job.stateDue = true;
    job.held.clear();
    job.lastByte = 0;
    job.formatsText = false;
    job.jobBroken = false;
    job.spoolerLost = false;
    endListingCopy(job.copy);
}

ErrorNumber sendToJob(void* context, const char* data, std::size_t size) {
    SpoolerJobContext& job = jobOf(context);
    return job.system.writeJob(job.system.context, data, size);
}

// Whether the spooler holds a part of the broken job that it will print: it
// has not dropped it and keeps bytes of its document. A scheduler keeps
// nothing of a document whose request broke off (one that crashed, nothing
// of the job either).
bool holdsStart(const SpoolerJobContext& job, const SpoolerJob& old) {
    return isOurs(job, old) && old.state != SPOOLER_JOB_CANCELED && old.state != SPOOLER_JOB_ABORTED &&
           old.kilobytes > 0;
}

// The broken job replaced by a new one: where the spooler holds the start
// of the listing, the new job continues it from the failed step; otherwise
// the old job is dropped where it still waits, and the new one begins the
// listing again with all it was handed before. (Without a copy of that, the
// new job can only continue.)
ErrorNumber renewJob(SpoolerJobContext& job) {
    SpoolerJob old;
    ErrorNumber failure = job.system.jobStanding(job.system.context, job.destination, job.jobId, &old);
    if (failure != 0) return failure;
    const bool holds = holdsStart(job, old);
    if (!holds && isOurs(job, old) && old.state < SPOOLER_JOB_CANCELED) {
        job.system.cancelJob(job.system.context, job.destination, job.jobId);
    }
    const bool continues = holds || !job.copy.whole;
    // A job begun again holds what the broken one was to hold, and is named
    // as it was.
    const std::string title = continues ? job.title + CONTINUED_SUFFIX : job.jobTitle;
    int jobId = 0;
    failure = job.system.startJob(job.system.context, job.destination, title, &jobId);
    if (failure != 0) return failure;
    job.jobId = jobId;
    job.jobTitle = title;
    if (continues) {
        // The new job's own bytes are what a later break would send again.
        startListingCopy(job.copy);
    } else {
        failure = replayListingCopy(job.copy, sendToJob, &job);
        if (failure != 0) return failure;  // this job is broken too
    }
    job.jobBroken = false;
    return 0;
}

// The bytes added to the job, or to the new job that replaces a broken one.
ErrorNumber sendToNewOrOldJob(SpoolerJobContext& job, std::string_view bytes) {
    if (job.jobBroken) {
        if (ErrorNumber failure = renewJob(job); failure != 0) return failure;
    }
    if (bytes.empty()) return 0;
    const ErrorNumber failure = job.system.writeJob(job.system.context, bytes.data(), bytes.size());
    // A document whose write failed is over: its request ended or its
    // connection broke.
    if (failure != 0) job.jobBroken = true;
    return failure;
}

ErrorNumber openJob(void* context, const Text& title) {
    SpoolerJobContext& job = jobOf(context);
    if (job.jobId != 0) return FILE_ALREADY_OPEN;
    job.failureCause = nullptr;
    SpoolerDestination destination;
    ErrorNumber failure = askState(job, &destination);
    if (failure != 0) return failure;
    int jobId = 0;
    failure = job.system.startJob(job.system.context, job.destination, title, &jobId);
    if (failure != 0) return failure;
    forgetJob(job);
    job.jobId = jobId;
    job.title = title;
    job.jobTitle = title;
    job.formatsText = destination.formatsText;
    startListingCopy(job.copy);
    job.stateDue = false;  // just asked
    return 0;
}

// How many bytes at the end of pending wait for what follows (see held);
// before is the byte that went before pending.
std::size_t heldLength(std::string_view pending, char before, bool formatsText) {
    if (formatsText) {
        if (pending.ends_with("\f\r\n")) return 3;
        return pending.ends_with('\f') ? 1 : 0;
    }
    if (!pending.ends_with("\r\n")) return 0;
    const char previous = pending.size() >= 3 ? pending[pending.size() - 3] : before;
    return previous == '\f' ? 2 : 0;
}

// The step reaches the job only when all of it can be added; a failure adds
// nothing, so the repeated step is added once.
std::size_t writeJob(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    SpoolerJobContext& job = jobOf(context);
    *failure = 0;
    job.failureCause = nullptr;
    if (job.jobId == 0) {
        *failure = BAD_FILE_NUMBER;
        return 0;
    }
    if (size == 0) return 0;
    if (job.stateDue || now(job) - job.stateAskedAt >= job.stateIntervalMilliseconds) {
        *failure = askState(job);
        if (*failure != 0) {
            handlePendingSignals(job.signals);
            return 0;
        }
    }
    std::string pending = job.held;
    pending.append(data, size);
    const std::size_t hold = heldLength(pending, job.lastByte, job.formatsText);
    const std::string_view sent(pending.data(), pending.size() - hold);
    const bool renewing = job.jobBroken;
    *failure = sendToNewOrOldJob(job, sent);
    // A job's connection that went with a spooler which has answered again
    // since (the operator has seen to it) is not worth another message: the
    // new job is made at once.
    if (*failure != 0 && job.jobBroken && !renewing && job.spoolerLost) *failure = sendToNewOrOldJob(job, sent);
    if (*failure != 0) {
        job.stateDue = true;
        handlePendingSignals(job.signals);
        return 0;
    }
    job.spoolerLost = false;
    if (!sent.empty()) addToListingCopy(job.copy, sent.data(), sent.size());
    job.held = pending.substr(pending.size() - hold);
    job.lastByte = data[size - 1];
    return size;
}

ErrorNumber closeJob(void* context) {
    SpoolerJobContext& job = jobOf(context);
    job.failureCause = nullptr;
    if (job.jobId == 0) return 0;
    // What is held is left out. A spooler that refuses the finished
    // document may not print it: that is told. So is a job ended from
    // outside since the state was last asked, which a scheduler may finish
    // without a word (a scheduler that did not answer in time is not asked
    // again).
    ErrorNumber failure = job.system.finishJob(job.system.context, job.destination);
    if (failure != DEVICE_TIMEOUT) {
        askJobState(job);  // a question that fails tells nothing of the job
        if (job.failureCause != nullptr) failure = DEVICE_FAULT;
    }
    forgetJob(job);
    return failure;
}

void cancelJob(void* context) {
    SpoolerJobContext& job = jobOf(context);
    if (job.jobId == 0) return;
    job.system.cancelJob(job.system.context, job.destination, job.jobId);
    forgetJob(job);
}

}  // namespace

PrinterDevice spoolerPrinterDevice(SpoolerJobContext& context) {
    return PrinterDevice{
        .context = &context,
        .open = openJob,
        .writeStep = writeJob,
        .close = closeJob,
        .cancel = cancelJob,
    };
}
