// The spooler's calls through libcups: destinations looked up on the default
// connection, and each job's document streamed on a connection of its own, so
// that the state can be asked while the document is open.
#include <cups/cups.h>
#include <time.h>

#include <cstdlib>

#include "platform/print_spooler.h"
#include "platform/spooler_answers.h"

namespace {

// A connection that cannot be made within this time is a scheduler that
// cannot be reached.
constexpr int CONNECT_MILLISECONDS = 5000;
constexpr const char* DOCUMENT_NAME = "chart";

http_t* jobConnection(void* context) {
    return static_cast<http_t*>(static_cast<SpoolerConnection*>(context)->job);
}

void setJobConnection(void* context, http_t* http) {
    static_cast<SpoolerConnection*>(context)->job = http;
}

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

// The destination with the user's options for it (lpoptions), or null.
cups_dest_t* namedDestination(const DestinationName& named) {
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, named.name.c_str(),
                            named.instance.empty() ? nullptr : named.instance.c_str());
}

// Asking for a password would write on the terminal while the screen is in
// use: a destination that needs one is refused (70) instead.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

bool cupsDefaultDestination(void*, std::string* destination) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) return false;
    *destination = dest->name;
    if (dest->instance != nullptr) *destination += std::string("/") + dest->instance;
    cupsFreeDests(1, dest);
    return true;
}

ErrorNumber cupsDestinationState(void*, const std::string& destination, SpoolerDestination* state) {
    cups_dest_t* dest = namedDestination(splitDestination(destination));
    if (dest == nullptr) {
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
    cupsFreeDests(1, dest);
    return 0;
}

ErrorNumber cupsStartJob(void* context, const std::string& destination, const std::string& title,
                         int* jobId) {
    const DestinationName named = splitDestination(destination);
    http_t* http = connectToScheduler();
    if (http == nullptr) return DEVICE_TIMEOUT;
    // The options the user keeps for the destination or its instance go
    // with the job, as lp sends them; its printer's own attributes among
    // them are not job attributes and stay out of the request.
    cups_dest_t* dest = namedDestination(named);
    int id = cupsCreateJob(http, named.name.c_str(), title.c_str(), dest != nullptr ? dest->num_options : 0,
                           dest != nullptr ? dest->options : nullptr);
    if (dest != nullptr) cupsFreeDests(1, dest);
    if (id == 0) {
        ErrorNumber failure = lastFailureNumber();
        httpClose(http);
        return failure;
    }
    if (cupsStartDocument(http, named.name.c_str(), id, DOCUMENT_NAME, CUPS_FORMAT_TEXT, 1) !=
        HTTP_STATUS_CONTINUE) {
        ErrorNumber failure = lastFailureNumber();
        httpClose(http);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, named.name.c_str(), id, 0);
        return failure;
    }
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
    cupsCancelJob2(CUPS_HTTP_DEFAULT, splitDestination(destination).name.c_str(), jobId, 0);
}

long long monotonicMilliseconds(void*) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

SpoolerSystem cupsSpoolerSystem(SpoolerConnection& connection) {
    cupsSetPasswordCB2(noPassword, nullptr);
    return SpoolerSystem{
        .context = &connection,
        .defaultDestination = cupsDefaultDestination,
        .destinationState = cupsDestinationState,
        .startJob = cupsStartJob,
        .writeJob = cupsWriteJob,
        .finishJob = cupsFinishJob,
        .cancelJob = cupsCancelJob,
        .nowMilliseconds = monotonicMilliseconds,
    };
}
