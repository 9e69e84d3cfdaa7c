#include "platform/picture/picture_print.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "console/error_messages.h"
#include "console/message_quoting.h"
#include "console/output_buffer.h"
#include "platform/events/pending_signals.h"
#include "platform/picture/picture_chart.h"
#include "platform/picture/picture_module.h"
#include "platform/spooler/cups_spooler.h"
#include "platform/spooler/spooler_answers.h"
#include "platform/streams/standard_output.h"
#include "platform/streams/unlinked_file.h"
#include "platform/terminal/terminal_output.h"
#include "state/program_error.h"

namespace {

constexpr const char* PDF_FORMAT = "application/pdf";
constexpr const char* JOB_TITLE = "Biorhythm chart";
constexpr std::size_t SEND_BLOCK = 64 * 1024;

// Where the spooler stands on the destination: 0 when it takes a job.
ErrorNumber destinationReady(SpoolerSystem& spooler, const std::string& destination) {
    SpoolerDestination state;
    const ErrorNumber failure = spooler.destinationState(spooler.context, destination, &state);
    return failure != 0 ? failure : spoolerStateNumber(state.state, state.reasons);
}

// Ctrl+C and the signals that end the program wait while the PDF is drawn
// and sent, looked at between blocks: one that came ends the program by it
// once the job is cancelled, rather than leave half a document behind.
constexpr int HELD_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void holdSignals(int how) {
    sigset_t set;
    sigemptyset(&set);
    for (int number : HELD_SIGNALS) sigaddset(&set, number);
    sigprocmask(how, &set, nullptr);
}

// Why the job failed where it was ended from outside (someone's cancel, the
// scheduler's), or null.
const char* endedJobCause(SpoolerSystem& spooler, const std::string& destination, int jobId) {
    SpoolerJob job;
    if (spooler.jobStanding(spooler.context, destination, jobId, &job) != 0) return nullptr;
    return job.known && job.title == JOB_TITLE ? spoolerJobEndedCause(job.state) : nullptr;
}

// The file, from its start, as the document of one job; interrupted when a
// held signal came first (the job cancelled). *cause says why a job ended
// from outside failed (null for any other failure).
ErrorNumber sendJob(SpoolerSystem& spooler, const std::string& destination, int fd, bool& interrupted,
                    const char*& cause) {
    interrupted = endingSignalPending();
    if (interrupted) return 0;
    ErrorNumber failure = destinationReady(spooler, destination);
    if (failure != 0) return failure;
    int jobId = 0;
    failure = spooler.startJob(spooler.context, destination, JOB_TITLE, &jobId);
    if (failure != 0) return failure;
    std::string block(SEND_BLOCK, '\0');
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(fd, block.data(), block.size(), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure = DEVICE_IO_ERROR;
            break;
        }
        if (got == 0) break;
        offset += got;
        failure = spooler.writeJob(spooler.context, block.data(), static_cast<std::size_t>(got));
        interrupted = failure == 0 && endingSignalPending();
        if (failure != 0 || interrupted) break;
    }
    if (failure == 0 && !interrupted) failure = spooler.finishJob(spooler.context, destination);
    // A job ended from outside meanwhile, which the scheduler may have let
    // the document finish without a word, is a failure (a scheduler that did
    // not answer in time is not asked again).
    if (!interrupted && failure != DEVICE_TIMEOUT) cause = endedJobCause(spooler, destination, jobId);
    if (cause != nullptr) failure = DEVICE_FAULT;
    if (failure != 0 || interrupted) spooler.cancelJob(spooler.context, destination, jobId);
    return failure;
}

}  // namespace

int printPictureChart(const BatchRequest& batch, const std::string& destination) {
    holdSignals(SIG_BLOCK);
    const int fd = openUnlinkedFile("tripulsarium-picture");
    if (fd < 0) {
        const int error = errno;
        holdSignals(SIG_UNBLOCK);
        writeProgramNote(std::string("cannot make a temporary file for the pdf: ") + std::strerror(error));
        return EXIT_WRITE_ERROR;
    }
    PictureRequest request = pictureRequestOf(batch);
    int file = fd;
    OutputBuffer pdf = makeOutputBuffer(SEND_BLOCK, false, writeToDescriptor, &file);
    request.write = appendPictureBytes;
    request.writeContext = &pdf;
    PictureOutcome outcome{};
    drawPictureThroughModule(request, outcome);
    if (outcome.status == PICTURE_DRAWN) {
        outcome.error = flushPictureBytes(pdf);
        if (outcome.error != 0) outcome.status = PICTURE_WRITE_FAILED;
    }
    if (outcome.status != PICTURE_DRAWN) {
        close(fd);
        holdSignals(SIG_UNBLOCK);
        const std::string why = outcome.status == PICTURE_WRITE_FAILED ? "cannot write the pdf's temporary file: " +
                                                                             std::string(std::strerror(outcome.error))
                                                                       : std::string(outcome.text);
        writeProgramNote(why);
        return outcome.status == PICTURE_WRITE_FAILED ? EXIT_WRITE_ERROR : 1;
    }
    // Its connection to the scheduler stays open to the end, as the
    // listing's does.
    static SpoolerConnection connection;
    connection.documentFormat = PDF_FORMAT;
    connection.watchSignals = true;  // a held signal cuts a wait on the scheduler short
    SpoolerSystem spooler = cupsSpoolerSystem(connection);
    bool interrupted = false;
    const char* cause = nullptr;
    const ErrorNumber failure = sendJob(spooler, destination, fd, interrupted, cause);
    close(fd);
    holdSignals(SIG_UNBLOCK);                  // a signal that came ends the program here
    if (interrupted) return EXIT_AFTER_BREAK;  // a held signal whose handler let the program go on
    if (failure == 0) return 0;
    writeProgramNote("printing on " + quoteForMessage(destination, Quoting::Always) + ": " +
                     (cause != nullptr ? std::string(cause) : errorMessageText(failure)));
    return failure;
}
