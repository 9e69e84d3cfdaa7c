// A listing as a spooler job: the job at the opening, each accepted step
// added to its document, the destination's state asked now and then, the job
// completed at the close or cancelled when the listing is given up.
#include "platform/spooler/print_spooler.h"

#include <string_view>

#include "platform/spooler/spooler_answers.h"

namespace {

SpoolerJobContext& jobOf(void* context) { return *static_cast<SpoolerJobContext*>(context); }

long long now(SpoolerJobContext& job) { return job.system.nowMilliseconds(job.system.context); }

// 0 when the destination can take output, or why not.
ErrorNumber askState(SpoolerJobContext& job) {
    SpoolerDestination state;
    ErrorNumber failure = job.system.destinationState(job.system.context, job.destination, &state);
    job.stateAskedAt = now(job);
    if (failure == 0) failure = spoolerStateNumber(state.state, state.reasons);
    // After a failure the next attempt (the repeated step) asks again.
    job.stateDue = failure != 0;
    return failure;
}

void forgetJob(SpoolerJobContext& job) {
    job.jobId = 0;
    job.stateDue = true;
    job.lineEndHeld = false;
    job.lastByte = 0;
}

ErrorNumber openJob(void* context, const Text& title) {
    SpoolerJobContext& job = jobOf(context);
    if (job.jobId != 0) return FILE_ALREADY_OPEN;
    ErrorNumber failure = askState(job);
    if (failure != 0) return failure;
    int jobId = 0;
    failure = job.system.startJob(job.system.context, job.destination, title, &jobId);
    if (failure != 0) return failure;
    forgetJob(job);
    job.jobId = jobId;
    job.stateDue = false;  // just asked
    return 0;
}

// Whether the bytes end in a CR LF that directly follows a form feed.
bool endsWithLineEndAfterFormFeed(std::string_view bytes, char before) {
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return false;
    char previous = bytes.size() >= 3 ? bytes[bytes.size() - 3] : before;
    return previous == '\f';
}

// The step reaches the job only when all of it can be added; a failure adds
// nothing, so the repeated step is added once.
std::size_t writeJob(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    SpoolerJobContext& job = jobOf(context);
    *failure = 0;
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
    const std::string_view bytes(data, size);
    const bool hold = endsWithLineEndAfterFormFeed(bytes, job.lastByte);
    std::string sent = job.lineEndHeld ? "\r\n" : "";
    sent.append(bytes.substr(0, hold ? size - 2 : size));
    if (!sent.empty()) {
        *failure = job.system.writeJob(job.system.context, sent.data(), sent.size());
        if (*failure != 0) {
            job.stateDue = true;
            handlePendingSignals(job.signals);
            return 0;
        }
    }
    job.lineEndHeld = hold;
    job.lastByte = data[size - 1];
    return size;
}

ErrorNumber closeJob(void* context) {
    SpoolerJobContext& job = jobOf(context);
    if (job.jobId == 0) return 0;
    // A held line end is left out. A spooler that refuses the finished
    // document may not print it: that is told.
    const ErrorNumber failure = job.system.finishJob(job.system.context, job.destination);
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
