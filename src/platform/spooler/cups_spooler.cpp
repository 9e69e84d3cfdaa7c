// The spooler's calls through libcups: destinations looked up and jobs
// cancelled on one connection, and each job's document streamed on a
// connection of its own, so that the state can be asked while the document
// is open. No wait on either outlasts a pending signal, and no call waits
// longer than a printer step may.
#include "platform/spooler/cups_spooler.h"

#include <poll.h>

#include <cstdlib>
#include <type_traits>

#include "platform/events/pending_signals.h"
#include "platform/events/wait_clock.h"
#include "platform/spooler/cups_library.h"
#include "platform/spooler/spooler_answers.h"

namespace {

// A connection that cannot be made within this time is a scheduler that
// cannot be reached.
constexpr int CONNECT_MILLISECONDS = 5000;
// How often a wait on the scheduler looks for a pending signal.
constexpr double SIGNAL_LOOK_SECONDS = 0.1;
// A listing given up is cancelled within this time (or until another signal
// comes), or left to the scheduler: a stalled one may still print the part
// it has, but the program ends.
constexpr long long CANCEL_MILLISECONDS = 3000;
// How long a cancel waits before it asks a scheduler that failed it again.
constexpr int RECONNECT_PAUSE_MILLISECONDS = 100;
constexpr const char* DOCUMENT_NAME = "chart";

SpoolerConnection& connectionOf(void* context) { return *static_cast<SpoolerConnection*>(context); }

http_t* jobConnection(void* context) { return static_cast<http_t*>(connectionOf(context).job); }

long long spoolerNow(void*) { return monotonicMilliseconds(); }

// libcups waits without end on a scheduler that takes or answers nothing (a
// stopped one, a remote one out of reach), while the program's signals wait
// on their descriptor: Ctrl+C and SIGTERM would go unserved. Every wait on
// the program's connections gives up once such a signal is pending (the call
// then fails and the signal is handled), or once the time set for it has
// passed.
int keepWaiting(http_t*, void* context) {
    SpoolerConnection& connection = connectionOf(context);
    if (connection.giveUpAt != 0 && monotonicMilliseconds() >= connection.giveUpAt) {
        connection.deadlinePassed = true;
        return 0;
    }
    return connection.watchSignals && endingSignalPending() ? 0 : 1;
}

// A call of the spooler's is one request (or a few) that may wait on the
// scheduler no longer than a printer step waits for a device: a scheduler
// that takes or answers nothing in that time (a stopped one) fails the call
// as timed out, as a device does.
void startRequest(void* context) {
    SpoolerConnection& connection = connectionOf(context);
    connection.giveUpAt = monotonicMilliseconds() + connection.requestDeadlineMilliseconds;
    connection.deadlinePassed = false;
}

// The failure of the call that startRequest began: 24 where its deadline
// cut a wait short.
ErrorNumber endRequest(void* context, ErrorNumber failure) {
    SpoolerConnection& connection = connectionOf(context);
    connection.giveUpAt = 0;
    return failure != 0 && connection.deadlinePassed ? DEVICE_TIMEOUT : failure;
}

void setJobConnection(void* context, http_t* http) { static_cast<SpoolerConnection*>(context)->job = http; }

// "name/instance" split as lp -d takes it.
struct DestinationName {
    std::string name;
    std::string instance;
};

DestinationName splitDestination(const std::string& destination) {
    std::size_t slash = destination.find('/');
    if (slash == std::string::npos) return {destination, ""};
    return {destination.substr(0, slash), destination.substr(slash + 1)};
}

// The number of the last failed request; a failure that names no number of
// its own is taken as a refusal.
ErrorNumber lastFailureNumber() {
    ErrorNumber number = spoolerStatusNumber(cupsLastError());
    return number != 0 ? number : DEVICE_FAULT;
}

http_t* connectToScheduler() {
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, CONNECT_MILLISECONDS,
                        nullptr);
}

// A connection of the program's, whose waits keepWaiting ends; null when the
// scheduler cannot be reached.
http_t* watchedConnection(void* context) {
    http_t* http = connectToScheduler();
    if (http != nullptr) httpSetTimeout(http, SIGNAL_LOOK_SECONDS, keepWaiting, context);
    return http;
}

// The connection for looking up destinations and cancelling jobs, made when
// first needed.
http_t* questionConnection(void* context) {
    SpoolerConnection& connection = connectionOf(context);
    if (connection.questions == nullptr) connection.questions = watchedConnection(context);
    return static_cast<http_t*>(connection.questions);
}

// After a failed question the connection is made afresh for the next one:
// the scheduler may have been restarted meanwhile.
void forgetQuestionConnection(void* context) {
    SpoolerConnection& connection = connectionOf(context);
    if (connection.questions != nullptr) httpClose(static_cast<http_t*>(connection.questions));
    connection.questions = nullptr;
}

// Cancels the job on the question connection, giving up after
// CANCEL_MILLISECONDS (or at another signal): the listing is over either
// way. A scheduler that cannot be reached, or fails the request itself, may
// be starting again (one that was ended and is restarted): it is asked again
// until the time is up, so that the job it kept, which holds nothing, does
// not wait in its queue. A refusal (a job that is over, say) ends it.
void cancelSoon(void* context, const char* name, int jobId) {
    SpoolerConnection& connection = connectionOf(context);
    const long long callGivesUpAt = connection.giveUpAt;
    const bool callDeadlinePassed = connection.deadlinePassed;
    connection.giveUpAt = monotonicMilliseconds() + CANCEL_MILLISECONDS;
    connection.deadlinePassed = false;
    for (;;) {
        http_t* http = questionConnection(context);
        if (http != nullptr) {
            const ipp_status_t status = cupsCancelJob2(http, name, jobId, 0);
            if (status < IPP_STATUS_ERROR_INTERNAL) break;
            forgetQuestionConnection(context);
        }
        if (connection.deadlinePassed || keepWaiting(nullptr, context) == 0) break;
        poll(nullptr, 0, RECONNECT_PAUSE_MILLISECONDS);
    }
    connection.giveUpAt = callGivesUpAt;
    connection.deadlinePassed = callDeadlinePassed;
}

// The destination with the user's options for it (lpoptions), or null.
cups_dest_t* namedDestination(http_t* http, const DestinationName& named) {
    return cupsGetNamedDest(http, named.name.c_str(), named.instance.empty() ? nullptr : named.instance.c_str());
}

// Asking for a password would write on the terminal while the screen is in
// use: a destination that needs one is refused (70) instead.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

bool cupsDefaultDestination(void* context, std::string* destination) {
    http_t* http = questionConnection(context);
    if (http == nullptr) return false;
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (dest == nullptr) {
        forgetQuestionConnection(context);
        return false;
    }
    *destination = dest->name;
    if (dest->instance != nullptr) *destination += std::string("/") + dest->instance;
    cupsFreeDests(1, dest);
    return true;
}

// The state of the scheduler's own printer of that name, asked on the
// program's connection: 0 and *state, DEVICE_UNAVAILABLE where the
// scheduler has no printer of the name, or the failure of the request.
// (The lookup by name makes a connection of its own for what it does not
// find among the printers, on which no deadline holds.)
ErrorNumber printerState(http_t* http, const std::string& name, SpoolerDestination* state) {
    char uri[HTTP_MAX_URI];
    const std::string resource = "/printers/" + name;
    if (httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, resource.c_str()) !=
        HTTP_URI_STATUS_OK) {
        return DEVICE_UNAVAILABLE;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const WANTED[] = {"printer-state", "printer-state-reasons", "printer-make-and-model"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, WANTED);
    ipp_t* response = cupsDoRequest(http, request, "/");  // takes the request
    if (response == nullptr || cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        ippDelete(response);
        return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? DEVICE_UNAVAILABLE : lastFailureNumber();
    }
    ipp_attribute_t* stateValue = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    state->state = stateValue != nullptr ? ippGetInteger(stateValue, 0) : SPOOLER_STATE_IDLE;
    state->reasons.clear();
    ipp_attribute_t* reasons = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(reasons); ++i) {
        if (i > 0) state->reasons += ',';
        state->reasons += ippGetString(reasons, i, nullptr);
    }
    ipp_attribute_t* model = ippFindAttribute(response, "printer-make-and-model", IPP_TAG_TEXT);
    state->formatsText = spoolerFormatsText(model != nullptr ? ippGetString(model, 0, nullptr) : nullptr);
    ippDelete(response);
    return 0;
}

ErrorNumber cupsDestinationState(void* context, const std::string& destination, SpoolerDestination* state) {
    http_t* http = questionConnection(context);
    if (http == nullptr) return DEVICE_TIMEOUT;
    const DestinationName named = splitDestination(destination);
    const ErrorNumber asked = printerState(http, named.name, state);
    if (asked != DEVICE_UNAVAILABLE) {
        if (asked != 0) forgetQuestionConnection(context);
        return asked;
    }
    // Not one of the scheduler's printers: a class, or a printer it finds
    // on the network, is known by the lookup by name.
    cups_dest_t* dest = namedDestination(http, named);
    if (dest == nullptr) {
        forgetQuestionConnection(context);
        ipp_status_t status = cupsLastError();
        if (status != IPP_STATUS_OK && status != IPP_STATUS_ERROR_NOT_FOUND) return lastFailureNumber();
        // The lookup says "not found" for a scheduler it cannot reach as
        // well: only one that answers makes the name unknown.
        http_t* probe = connectToScheduler();
        if (probe == nullptr) return DEVICE_TIMEOUT;
        httpClose(probe);
        return DEVICE_UNAVAILABLE;
    }
    const char* printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
    state->state = printerState != nullptr ? std::atoi(printerState) : SPOOLER_STATE_IDLE;
    state->reasons = reasons != nullptr ? reasons : "";
    state->formatsText = spoolerFormatsText(cupsGetOption("printer-make-and-model", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    return 0;
}

ErrorNumber cupsStartJob(void* context, const std::string& destination, const std::string& title, int* jobId) {
    const DestinationName named = splitDestination(destination);
    http_t* http = watchedConnection(context);
    if (http == nullptr) return DEVICE_TIMEOUT;
    // The options the user keeps for the destination or its instance go
    // with the job, as lp sends them; its printer's own attributes among
    // them are not job attributes and stay out of the request.
    cups_dest_t* dest = namedDestination(http, named);
    int id = cupsCreateJob(http, named.name.c_str(), title.c_str(), dest != nullptr ? dest->num_options : 0,
                           dest != nullptr ? dest->options : nullptr);
    if (dest != nullptr) cupsFreeDests(1, dest);
    if (id == 0) {
        ErrorNumber failure = lastFailureNumber();
        httpClose(http);
        return failure;
    }
    const char* format = connectionOf(context).documentFormat;
    if (cupsStartDocument(http, named.name.c_str(), id, DOCUMENT_NAME, format != nullptr ? format : CUPS_FORMAT_TEXT,
                          1) != HTTP_STATUS_CONTINUE) {
        ErrorNumber failure = lastFailureNumber();
        httpClose(http);
        cancelSoon(context, named.name.c_str(), id);
        return failure;
    }
    // A job's connection that broke off goes before the next job's.
    if (http_t* broken = jobConnection(context)) httpClose(broken);
    setJobConnection(context, http);
    *jobId = id;
    return 0;
}

ErrorNumber cupsWriteJob(void* context, const char* data, std::size_t size) {
    http_t* http = jobConnection(context);
    if (http == nullptr) return BAD_FILE_NUMBER;
    http_status_t status = cupsWriteRequestData(http, data, size);
    if (status == HTTP_STATUS_CONTINUE) return 0;
    if (status == HTTP_STATUS_ERROR) return DEVICE_TIMEOUT;  // the connection broke
    return lastFailureNumber();
}

ErrorNumber cupsFinishJob(void* context, const std::string& destination) {
    http_t* http = jobConnection(context);
    if (http == nullptr) return BAD_FILE_NUMBER;
    ipp_status_t status = cupsFinishDocument(http, splitDestination(destination).name.c_str());
    httpClose(http);
    setJobConnection(context, nullptr);
    return spoolerStatusNumber(status);
}

void cupsCancelJob(void* context, const std::string& destination, int jobId) {
    // The document's connection goes first: the cancel needs the scheduler's
    // attention on a connection that is not in the middle of a request.
    if (http_t* http = jobConnection(context)) httpClose(http);
    setJobConnection(context, nullptr);
    cancelSoon(context, splitDestination(destination).name.c_str(), jobId);
}

// The user's jobs on the destination, finished ones among them, searched
// for the job: the scheduler tells no more of a job it has forgotten than
// that it has no such job.
ErrorNumber cupsJobStanding(void* context, const std::string& destination, int jobId, SpoolerJob* standing) {
    http_t* http = questionConnection(context);
    if (http == nullptr) return DEVICE_TIMEOUT;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, splitDestination(destination).name.c_str(), 1, CUPS_WHICHJOBS_ALL);
    if (count < 0) {
        forgetQuestionConnection(context);
        return lastFailureNumber();
    }
    *standing = SpoolerJob{};
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id != jobId) continue;
        *standing = SpoolerJob{.known = true,
                               .state = jobs[i].state,
                               .title = jobs[i].title != nullptr ? jobs[i].title : "",
                               .kilobytes = jobs[i].size};
    }
    cupsFreeJobs(count, jobs);
    return 0;
}

// A call of the SpoolerSystem record: the libcups call within the deadline,
// its failure 24 where the deadline cut a wait short (a lookup that found
// nothing says only that).
template <auto CALL, typename... Arguments>
auto withDeadline(void* context, Arguments... arguments) {
    startRequest(context);
    const auto result = CALL(context, arguments...);
    if constexpr (std::is_same_v<decltype(result), const bool>) {
        endRequest(context, 0);
        return result;
    } else {
        return endRequest(context, result);
    }
}

}  // namespace

SpoolerSystem cupsSpoolerSystem(SpoolerConnection& connection) {
    cupsSetPasswordCB2(noPassword, nullptr);
    return SpoolerSystem{
        .context = &connection,
        .defaultDestination = withDeadline<cupsDefaultDestination>,
        .destinationState = withDeadline<cupsDestinationState>,
        .startJob = withDeadline<cupsStartJob>,
        .writeJob = withDeadline<cupsWriteJob>,
        .finishJob = withDeadline<cupsFinishJob>,
        .cancelJob = cupsCancelJob,
        .jobStanding = withDeadline<cupsJobStanding>,
        .nowMilliseconds = spoolerNow,
    };
}
