#include "platform/spooler/spooler_answers.h"

#include <cups/ipp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct StateCase {
    int state;
    const char* reasons;
    ErrorNumber number;
};

TEST(SpoolerAnswers, DestinationStateAndReasons) {
    const StateCase cases[] = {
        {SPOOLER_STATE_IDLE, "none", 0},
        {SPOOLER_STATE_PROCESSING, "", 0},
        {SPOOLER_STATE_IDLE, "cups-waiting-for-job-completed,toner-low-warning", 0},
        {SPOOLER_STATE_IDLE, "media-empty", OUT_OF_PAPER},
        {SPOOLER_STATE_IDLE, "media-empty-error", OUT_OF_PAPER},
        {SPOOLER_STATE_PROCESSING, "media-needed-warning", OUT_OF_PAPER},
        // Out of paper usually stops the queue as well; the paper is what to fix.
        {SPOOLER_STATE_STOPPED, "paused,media-empty-error", OUT_OF_PAPER},
        {SPOOLER_STATE_STOPPED, "paused", DEVICE_TIMEOUT},
        {SPOOLER_STATE_STOPPED, "none", DEVICE_TIMEOUT},
        {SPOOLER_STATE_IDLE, "offline-report", DEVICE_TIMEOUT},
        {SPOOLER_STATE_IDLE, "shutdown", DEVICE_TIMEOUT},
        {SPOOLER_STATE_PROCESSING, "connecting-to-device", DEVICE_TIMEOUT},
        {SPOOLER_STATE_IDLE, "other-error", DEVICE_FAULT},
        {SPOOLER_STATE_IDLE, "toner-empty-error, door-open-warning", DEVICE_FAULT},
        // An error reason beside a listed one: the listed one tells more.
        {SPOOLER_STATE_IDLE, "other-error,offline-report", DEVICE_TIMEOUT},
        {SPOOLER_STATE_IDLE, "cover-open-report", 0},
        // A keyword that only looks like a listed one is not it.
        {SPOOLER_STATE_IDLE, "media-empty-soon-warning", 0},
    };
    for (const StateCase& c : cases) {
        EXPECT_EQ(spoolerStateNumber(c.state, c.reasons), c.number) << c.state << " " << c.reasons;
    }
}

// A destination's reasons come in no set order: every order of the same
// reasons gives the same number, out of paper first or last among them.
struct ReasonSetCase {
    int state;
    std::vector<std::string> reasons;
    ErrorNumber number;
};

TEST(SpoolerAnswers, ReasonsGiveTheSameNumberInEveryOrder) {
    const ReasonSetCase cases[] = {
        {SPOOLER_STATE_STOPPED, {"media-empty-error", "paused"}, OUT_OF_PAPER},
        {SPOOLER_STATE_IDLE, {"media-needed-warning", "offline-report"}, OUT_OF_PAPER},
        {SPOOLER_STATE_STOPPED, {"media-empty-error", "other-error", "paused", "toner-low-warning"}, OUT_OF_PAPER},
        {SPOOLER_STATE_IDLE, {"media-empty-report", "cover-open-error", "shutdown"}, OUT_OF_PAPER},
        {SPOOLER_STATE_STOPPED, {"paused", "other-error", "cover-open-report"}, DEVICE_TIMEOUT},
        {SPOOLER_STATE_IDLE, {"toner-empty-error", "media-empty-soon-warning", "door-open-warning"}, DEVICE_FAULT},
    };
    for (const ReasonSetCase& c : cases) {
        std::vector<std::string> order = c.reasons;
        std::sort(order.begin(), order.end());
        do {
            std::string reasons;
            for (const std::string& reason : order) reasons += (reasons.empty() ? "" : ",") + reason;
            EXPECT_EQ(spoolerStateNumber(c.state, reasons), c.number) << c.state << " " << reasons;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// The make and model the scheduler gives a queue without a driver, none at
// all, and those of queues with one (their drivers' names).
TEST(SpoolerAnswers, QueuesWithADriverSetTextIntoPages) {
    EXPECT_FALSE(spoolerFormatsText("Local Raw Printer"));
    EXPECT_FALSE(spoolerFormatsText(nullptr));
    EXPECT_FALSE(spoolerFormatsText(""));
    EXPECT_TRUE(spoolerFormatsText("Text pages to a file"));
    EXPECT_TRUE(spoolerFormatsText("Generic PDF Printer"));
}

TEST(SpoolerAnswers, RequestStatus) {
    const std::pair<ipp_status_t, ErrorNumber> cases[] = {
        {IPP_STATUS_OK, 0},
        {IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED, 0},
        {IPP_STATUS_ERROR_FORBIDDEN, PERMISSION_DENIED},
        {IPP_STATUS_ERROR_NOT_AUTHORIZED, PERMISSION_DENIED},
        {IPP_STATUS_ERROR_NOT_AUTHENTICATED, PERMISSION_DENIED},
        {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, PERMISSION_DENIED},
        {IPP_STATUS_ERROR_NOT_FOUND, DEVICE_UNAVAILABLE},
        {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, DEVICE_TIMEOUT},
        {IPP_STATUS_ERROR_BUSY, DEVICE_TIMEOUT},
        {IPP_STATUS_ERROR_NOT_POSSIBLE, DEVICE_FAULT},
        {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, DEVICE_FAULT},
        {IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, DEVICE_FAULT},
        {IPP_STATUS_ERROR_INTERNAL, DEVICE_FAULT},
    };
    for (const auto& [status, number] : cases) {
        EXPECT_EQ(spoolerStatusNumber(status), number) << "status 0x" << std::hex << static_cast<int>(status);
    }
}

}  // namespace
