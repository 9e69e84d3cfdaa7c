// The tables from a spooler's answers to ErrorNumbers.
#include "platform/spooler/spooler_answers.h"

#include <cups/ipp.h>

#include <string_view>

namespace {

struct ReasonNumber {
    std::string_view keyword;  // without its severity suffix
    ErrorNumber number;
};

// Searched in order; a reason not listed counts only with the -error suffix.
constexpr ReasonNumber REASON_NUMBERS[] = {
    {"media-empty", OUT_OF_PAPER}, {"media-needed", OUT_OF_PAPER}, {"paused", DEVICE_TIMEOUT},
    {"offline", DEVICE_TIMEOUT},   {"shutdown", DEVICE_TIMEOUT},   {"connecting-to-device", DEVICE_TIMEOUT},
};

constexpr std::string_view SEVERITY_SUFFIXES[] = {"-report", "-warning", "-error"};

std::string_view withoutSuffix(std::string_view reason, bool* isError) {
    *isError = false;
    for (std::string_view suffix : SEVERITY_SUFFIXES) {
        if (reason.size() > suffix.size() && reason.substr(reason.size() - suffix.size()) == suffix) {
            *isError = suffix == "-error";
            return reason.substr(0, reason.size() - suffix.size());
        }
    }
    return reason;
}

// The number a listed reason gives, or 0.
ErrorNumber listedReasonNumber(std::string_view keyword) {
    for (const ReasonNumber& row : REASON_NUMBERS) {
        if (row.keyword == keyword) return row.number;
    }
    return 0;
}

struct StatusNumber {
    ipp_status_t status;
    ErrorNumber number;
};

constexpr StatusNumber STATUS_NUMBERS[] = {
    {IPP_STATUS_ERROR_FORBIDDEN, PERMISSION_DENIED},
    {IPP_STATUS_ERROR_NOT_AUTHENTICATED, PERMISSION_DENIED},
    {IPP_STATUS_ERROR_NOT_AUTHORIZED, PERMISSION_DENIED},
    {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, PERMISSION_DENIED},
    {IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED, PERMISSION_DENIED},
    {IPP_STATUS_ERROR_NOT_FOUND, DEVICE_UNAVAILABLE},
    {IPP_STATUS_ERROR_GONE, DEVICE_UNAVAILABLE},
    {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, DEVICE_TIMEOUT},
    {IPP_STATUS_ERROR_TIMEOUT, DEVICE_TIMEOUT},
    {IPP_STATUS_ERROR_BUSY, DEVICE_TIMEOUT},
    {IPP_STATUS_ERROR_TEMPORARY, DEVICE_TIMEOUT},
};

// The states a job is put in from outside, with what they say.
struct EndedJob {
    int state;
    const char* cause;
};

constexpr EndedJob ENDED_JOBS[] = {
    {SPOOLER_JOB_CANCELED, "the job was cancelled"},
    {SPOOLER_JOB_ABORTED, "the job was aborted"},
};

// What the scheduler gives as the make and model of a queue without a
// driver.
constexpr std::string_view RAW_QUEUE_MAKE_AND_MODEL = "Local Raw Printer";

}  // namespace

ErrorNumber spoolerStateNumber(int printerState, const std::string& reasons) {
    // Out of paper wins over the stop it usually brings; an error reason
    // counts only when nothing more telling is there.
    ErrorNumber found = printerState == SPOOLER_STATE_STOPPED ? DEVICE_TIMEOUT : 0;
    bool anyError = false;
    std::string_view rest = reasons;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view reason = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!reason.empty() && reason.front() == ' ') reason.remove_prefix(1);
        while (!reason.empty() && reason.back() == ' ') reason.remove_suffix(1);
        bool isError = false;
        ErrorNumber listed = listedReasonNumber(withoutSuffix(reason, &isError));
        if (listed == OUT_OF_PAPER) return OUT_OF_PAPER;
        if (listed != 0) {
            found = listed;
        } else if (isError) {
            anyError = true;
        }
    }
    if (found != 0) return found;
    return anyError ? DEVICE_FAULT : 0;
}

ErrorNumber spoolerStatusNumber(int ippStatus) {
    if (ippStatus < IPP_STATUS_REDIRECTION_OTHER_SITE) return 0;  // successful-ok and its kin
    for (const StatusNumber& row : STATUS_NUMBERS) {
        if (row.status == ippStatus) return row.number;
    }
    return DEVICE_FAULT;  // not possible, not accepting jobs, and the rest
}

const char* spoolerJobEndedCause(int jobState) {
    for (const EndedJob& ended : ENDED_JOBS) {
        if (ended.state == jobState) return ended.cause;
    }
    return nullptr;
}

bool spoolerFormatsText(const char* makeAndModel) {
    return makeAndModel != nullptr && makeAndModel[0] != '\0' && makeAndModel != RAW_QUEUE_MAKE_AND_MODEL;
}
