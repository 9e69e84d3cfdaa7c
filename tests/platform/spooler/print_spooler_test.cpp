#include "platform/spooler/print_spooler.h"

#include <deque>

#include <gtest/gtest.h>

#include "platform/spooler/spooler_answers.h"

namespace {

// A scripted spooler: one destination, a clock that only the test moves, a
// queue of answers for the state and the writes, and a record of the calls.
struct ScriptedSpooler {
    std::string known = "desk";
    SpoolerDestination state;
    ErrorNumber stateFailure = 0;
    ErrorNumber startFailure = 0;
    std::deque<ErrorNumber> writeFailures;  // the next writes' answers; then 0
    long long now = 0;

    int stateAsks = 0;
    std::vector<std::string> startedTitles;
    std::string document;
    int finished = 0;
    ErrorNumber finishFailure = 0;
    std::vector<int> cancelledJobs;
};

ScriptedSpooler& spoolerOf(void* context) { return *static_cast<ScriptedSpooler*>(context); }

SpoolerSystem scriptedSpooler(ScriptedSpooler& spooler) {
    return SpoolerSystem{
        .context = &spooler,
        .defaultDestination = nullptr,
        .destinationState = [](void* c, const std::string& destination, SpoolerDestination* state) -> ErrorNumber {
            ScriptedSpooler& s = spoolerOf(c);
            ++s.stateAsks;
            if (destination != s.known) return DEVICE_UNAVAILABLE;
            *state = s.state;
            return s.stateFailure;
        },
        .startJob = [](void* c, const std::string&, const std::string& title, int* jobId) -> ErrorNumber {
            ScriptedSpooler& s = spoolerOf(c);
            if (s.startFailure != 0) return s.startFailure;
            s.startedTitles.push_back(title);
            *jobId = 40 + static_cast<int>(s.startedTitles.size());
            return 0;
        },
        .writeJob = [](void* c, const char* data, std::size_t size) -> ErrorNumber {
            ScriptedSpooler& s = spoolerOf(c);
            if (!s.writeFailures.empty()) {
                ErrorNumber failure = s.writeFailures.front();
                s.writeFailures.pop_front();
                if (failure != 0) return failure;
            }
            s.document.append(data, size);
            return 0;
        },
        .finishJob = [](void* c, const std::string&) -> ErrorNumber {
            ++spoolerOf(c).finished;
            return spoolerOf(c).finishFailure;
        },
        .cancelJob = [](void* c, const std::string&, int jobId) { spoolerOf(c).cancelledJobs.push_back(jobId); },
        .nowMilliseconds = [](void* c) { return spoolerOf(c).now; },
    };
}

struct SpoolerJobTest : ::testing::Test {
    ScriptedSpooler spooler;
    SpoolerJobContext context;
    PrinterDevice device;

    void SetUp() override {
        context.system = scriptedSpooler(spooler);
        context.destination = "desk";
        device = spoolerPrinterDevice(context);
    }

    ErrorNumber open(const Text& title = "Biorhythm chart 3/5/1989") { return device.open(device.context, title); }
    // The ErrorNumber of the step (0 when it was taken), checking that a step
    // is taken whole or not at all.
    ErrorNumber step(const Text& bytes) {
        ErrorNumber failure = 0;
        std::size_t taken = device.writeStep(device.context, bytes.data(), bytes.size(), &failure);
        EXPECT_EQ(taken, failure == 0 ? bytes.size() : 0u);
        return failure;
    }
};

TEST_F(SpoolerJobTest, ListingIsOneJobWithoutTheLineEndAfterTheFinalFormFeed) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(spooler.startedTitles, std::vector<std::string>{"Biorhythm chart 3/5/1989"});
    EXPECT_EQ(step("    SYMBOLS\r\n"), 0);
    EXPECT_EQ(step("Sun  Mar  5  1989 "), 0);
    EXPECT_EQ(step("\f\r\n"), 0);
    device.close(device.context);
    EXPECT_EQ(spooler.document, "    SYMBOLS\r\nSun  Mar  5  1989 \f");
    EXPECT_EQ(spooler.finished, 1);
    EXPECT_TRUE(spooler.cancelledJobs.empty());
}

// A finished document the spooler refuses is told at the close; the job is
// over either way, and the next listing is a new one.
TEST_F(SpoolerJobTest, RefusedFinishIsToldByTheClose) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("Sun  Mar  5  1989 \r\n"), 0);
    spooler.finishFailure = DEVICE_FAULT;
    EXPECT_EQ(device.close(device.context), DEVICE_FAULT);
    EXPECT_EQ(spooler.finished, 1);
    EXPECT_EQ(device.close(device.context), 0) << "no job left to finish";
    EXPECT_EQ(spooler.finished, 1);
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(spooler.startedTitles.size(), 2u);
}

TEST_F(SpoolerJobTest, LineEndAfterAFormFeedStaysWhenMoreFollows) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("one\f\r\n"), 0);
    EXPECT_EQ(spooler.document, "one\f");
    EXPECT_EQ(step("two\r\n"), 0);
    EXPECT_EQ(step("\f"), 0);
    EXPECT_EQ(step("\r\n"), 0);  // the form feed and its line end in two steps
    device.close(device.context);
    EXPECT_EQ(spooler.document, "one\f\r\ntwo\r\n\f");
}

TEST_F(SpoolerJobTest, StateIsAskedAtTheOpeningAndThenAtMostOnceASecond) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(spooler.stateAsks, 1);
    for (int line = 0; line < 500; ++line) {
        spooler.now += 1;  // half a second of lines
        ASSERT_EQ(step("line\r\n"), 0);
    }
    EXPECT_EQ(spooler.stateAsks, 1);
    spooler.now += 500;
    EXPECT_EQ(step("line\r\n"), 0);
    EXPECT_EQ(spooler.stateAsks, 2);
    EXPECT_EQ(step("line\r\n"), 0);
    EXPECT_EQ(spooler.stateAsks, 2);
}

TEST_F(SpoolerJobTest, StepRefusedByTheStateIsAddedOnceWhenRepeated) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("first\r\n"), 0);
    spooler.state.state = SPOOLER_STATE_STOPPED;
    spooler.state.reasons = "paused";
    spooler.now += SPOOLER_STATE_INTERVAL_MILLISECONDS;
    EXPECT_EQ(step("second\r\n"), DEVICE_TIMEOUT);
    // Repeated at once, still stopped: asked again, not an old answer.
    EXPECT_EQ(step("second\r\n"), DEVICE_TIMEOUT);
    spooler.state.reasons = "media-empty-error";
    EXPECT_EQ(step("second\r\n"), OUT_OF_PAPER);
    spooler.state = SpoolerDestination{};
    EXPECT_EQ(step("second\r\n"), 0);
    EXPECT_EQ(spooler.stateAsks, 5);
    EXPECT_EQ(spooler.document, "first\r\nsecond\r\n");
}

TEST_F(SpoolerJobTest, FailedWriteAddsNothingAndTheNextAttemptAsksTheState) {
    ASSERT_EQ(open(), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("line\r\n"), DEVICE_TIMEOUT);
    EXPECT_EQ(step("line\r\n"), 0);
    EXPECT_EQ(spooler.stateAsks, 2);
    EXPECT_EQ(spooler.document, "line\r\n");
}

// A write that a pending signal cut short (Ctrl+C while the scheduler takes
// nothing) has the signal handled at once, instead of the operator message.
TEST_F(SpoolerJobTest, PendingSignalAfterAFailedWriteIsHandledAtOnce) {
    int handled = 0;
    context.signals = SignalEvents{.fd = 9, .context = &handled, .handlePending = [](void* c) {
                                       ++*static_cast<int*>(c);
                                       throw BreakRequest{};
                                   }};
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("first\r\n"), 0);
    EXPECT_EQ(handled, 0) << "looked at only after a failure";
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_THROW(step("second\r\n"), BreakRequest);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(spooler.document, "first\r\n");
}

TEST_F(SpoolerJobTest, OpeningFailures) {
    spooler.state.state = SPOOLER_STATE_STOPPED;
    EXPECT_EQ(open(), DEVICE_TIMEOUT);
    spooler.state = SpoolerDestination{};
    spooler.startFailure = PERMISSION_DENIED;
    EXPECT_EQ(open(), PERMISSION_DENIED);
    context.destination = "nowhere";
    EXPECT_EQ(open(), DEVICE_UNAVAILABLE);
    EXPECT_TRUE(spooler.startedTitles.empty()) << "no job before the destination is known to be ready";
    ErrorNumber failure = 0;
    EXPECT_EQ(device.writeStep(device.context, "x", 1, &failure), 0u);
    EXPECT_EQ(failure, BAD_FILE_NUMBER);
}

TEST_F(SpoolerJobTest, ListingGivenUpIsCancelledAndTheNextIsANewJob) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("half a chart\r\n"), 0);
    device.cancel(device.context);
    EXPECT_EQ(spooler.cancelledJobs, std::vector<int>{41});
    EXPECT_EQ(spooler.finished, 0);
    device.close(device.context);  // nothing left to close
    EXPECT_EQ(spooler.finished, 0);
    ASSERT_EQ(open("second"), 0);
    EXPECT_EQ(open("third"), FILE_ALREADY_OPEN);
    device.close(device.context);
    EXPECT_EQ(spooler.finished, 1);
    EXPECT_EQ(spooler.startedTitles.size(), 2u);
}

}  // namespace
