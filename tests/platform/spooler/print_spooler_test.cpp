#include "platform/spooler/print_spooler.h"

#include <cstdlib>
#include <deque>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/spooler/spooler_answers.h"

namespace {

// A scripted spooler: one destination, a clock that only the test moves, a
// queue of answers for the state and the writes, and a record of the jobs
// and the calls.
struct ScriptedJob {
    std::string title;
    std::string document;
    bool known = true;   // false: the spooler has forgotten it (a crash)
    int state = 3;       // pending
    int kilobytes = -1;  // what the spooler says it holds; -1: its document's size
};

struct ScriptedSpooler {
    std::string known = "desk";
    SpoolerDestination state;
    ErrorNumber stateFailure = 0;
    ErrorNumber startFailure = 0;
    ErrorNumber standingFailure = 0;
    std::deque<ErrorNumber> writeFailures;  // the next writes' answers; then 0
    long long now = 0;

    int stateAsks = 0;
    int standingAsks = 0;
    std::vector<ScriptedJob> jobs;  // job 41 first
    std::vector<std::string> startedTitles;
    int finished = 0;
    ErrorNumber finishFailure = 0;
    std::vector<int> cancelledJobs;

    // The document of the last job started.
    const std::string& document() const { return jobs.back().document; }
    ScriptedJob& job(int id) { return jobs.at(static_cast<std::size_t>(id - 41)); }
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
            s.jobs.push_back(ScriptedJob{.title = title, .document = ""});
            *jobId = 40 + static_cast<int>(s.jobs.size());
            return 0;
        },
        .writeJob = [](void* c, const char* data, std::size_t size) -> ErrorNumber {
            ScriptedSpooler& s = spoolerOf(c);
            if (!s.writeFailures.empty()) {
                ErrorNumber failure = s.writeFailures.front();
                s.writeFailures.pop_front();
                if (failure != 0) return failure;
            }
            s.jobs.back().document.append(data, size);
            return 0;
        },
        .finishJob = [](void* c, const std::string&) -> ErrorNumber {
            ++spoolerOf(c).finished;
            return spoolerOf(c).finishFailure;
        },
        .cancelJob =
            [](void* c, const std::string&, int jobId) {
                ScriptedSpooler& s = spoolerOf(c);
                s.cancelledJobs.push_back(jobId);
                s.job(jobId).state = SPOOLER_JOB_CANCELED;
            },
        .jobStanding = [](void* c, const std::string&, int jobId, SpoolerJob* standing) -> ErrorNumber {
            ScriptedSpooler& s = spoolerOf(c);
            ++s.standingAsks;
            if (s.standingFailure != 0) return s.standingFailure;
            const ScriptedJob& job = s.job(jobId);
            *standing = SpoolerJob{};
            if (!job.known) return 0;
            const int size = static_cast<int>((job.document.size() + 1023) / 1024);
            *standing = SpoolerJob{.known = true,
                                   .state = job.state,
                                   .title = job.title,
                                   .kilobytes = job.kilobytes >= 0 ? job.kilobytes : size};
            return 0;
        },
        .nowMilliseconds = [](void* c) { return spoolerOf(c).now; },
    };
}

// Listings on the scripted spooler's destination "desk": the spooler, the
// job's context and its device record (which point at each other, so a
// listing stays where it was prepared).
struct ScriptedListing {
    ScriptedSpooler spooler;
    SpoolerJobContext context;
    PrinterDevice device;

    void prepare(bool formatsText = false) {
        spooler.state.formatsText = formatsText;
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
    ErrorNumber close() { return device.close(device.context); }
};

struct SpoolerJobTest : ::testing::Test {
    ScriptedListing listing;
    ScriptedSpooler& spooler = listing.spooler;
    SpoolerJobContext& context = listing.context;
    PrinterDevice& device = listing.device;

    void SetUp() override { listing.prepare(); }
    ErrorNumber open(const Text& title = "Biorhythm chart 3/5/1989") { return listing.open(title); }
    ErrorNumber step(const Text& bytes) { return listing.step(bytes); }
};

TEST_F(SpoolerJobTest, ListingIsOneJobWithoutTheLineEndAfterTheFinalFormFeed) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(spooler.startedTitles, std::vector<std::string>{"Biorhythm chart 3/5/1989"});
    EXPECT_EQ(step("    SYMBOLS\r\n"), 0);
    EXPECT_EQ(step("Sun  Mar  5  1989 "), 0);
    EXPECT_EQ(step("\f\r\n"), 0);
    device.close(device.context);
    EXPECT_EQ(spooler.document(), "    SYMBOLS\r\nSun  Mar  5  1989 \f");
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
    EXPECT_EQ(spooler.document(), "one\f");
    EXPECT_EQ(step("two\r\n"), 0);
    EXPECT_EQ(step("\f"), 0);
    EXPECT_EQ(step("\r\n"), 0);  // the form feed and its line end in two steps
    device.close(device.context);
    EXPECT_EQ(spooler.document(), "one\f\r\ntwo\r\n\f");
}

// On a destination that sets text into pages the final form feed is left
// out with its line end (after a page filled to its last line it would add
// an empty one); where more follows it goes out, however the steps split it.
struct FormFeedCase {
    std::vector<std::string> steps;
    const char* document;
};

TEST(SpoolerJobPages, FinalFormFeedIsLeftOutWhereTheDestinationSetsTextIntoPages) {
    const FormFeedCase cases[] = {
        {{"one\r\n", "\f\r\n"}, "one\r\n"},
        {{"one\r\n", "\f", "\r\n"}, "one\r\n"},
        {{"one\r\n\f\r\n"}, "one\r\n"},
        {{"one\r\n", "\f"}, "one\r\n"},
        {{"one\f", "\r\n", "two\r\n", "\f\r\n"}, "one\f\r\ntwo\r\n"},
        {{"one\f\r\n", "two"}, "one\f\r\ntwo"},
        {{"\f", "two"}, "\ftwo"},
    };
    for (const FormFeedCase& c : cases) {
        ScriptedListing listing;
        listing.prepare(true);
        ASSERT_EQ(listing.open("Chart"), 0);
        for (const std::string& step : c.steps) EXPECT_EQ(listing.step(step), 0);
        EXPECT_EQ(listing.close(), 0);
        EXPECT_EQ(listing.spooler.document(), c.document) << ::testing::PrintToString(c.steps);
    }
}

// What one listing holds back at its end (the line end after the final
// form feed, and on a destination that sets text into pages the form feed
// too) stays out of the next listing: two charts in a row are two equal
// jobs.
TEST(SpoolerJobPages, SecondListingIsTheFirstOnceMore) {
    const std::vector<std::string> steps = {"    SYMBOLS\r\n", "\f", "Sun  Mar  5  1989 \r\n", "\f\r\n"};
    for (bool formatsText : {false, true}) {
        SCOPED_TRACE(formatsText ? "a destination that sets text into pages" : "a raw destination");
        ScriptedListing listing;
        listing.prepare(formatsText);
        for (int chart = 0; chart < 2; ++chart) {
            ASSERT_EQ(listing.open("Chart"), 0);
            for (const std::string& step : steps) EXPECT_EQ(listing.step(step), 0);
            EXPECT_EQ(listing.close(), 0);
        }
        const ScriptedSpooler& spooler = listing.spooler;
        ASSERT_EQ(spooler.jobs.size(), 2u);
        EXPECT_EQ(spooler.jobs[0].document, formatsText ? "    SYMBOLS\r\n\fSun  Mar  5  1989 \r\n"
                                                        : "    SYMBOLS\r\n\fSun  Mar  5  1989 \r\n\f");
        EXPECT_EQ(spooler.jobs[1].document, spooler.jobs[0].document);
    }
}

// The descriptors of the program's own that a listing takes (its copy) are
// given back when it ends, whether printed, cancelled or begun again in a
// new job.
std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

TEST_F(SpoolerJobTest, ListingsPrintedOrCancelledKeepNoDescriptor) {
    const std::size_t before = openDescriptors();
    for (int chart = 0; chart < 12; ++chart) {
        ASSERT_EQ(open(), 0);
        EXPECT_EQ(step("legend\r\n"), 0);
        if (chart % 3 == 1) {
            spooler.writeFailures = {DEVICE_TIMEOUT};
            EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
            spooler.jobs.back().known = false;
            EXPECT_EQ(step("day\r\n"), 0);
        }
        if (chart % 2 == 0) {
            device.cancel(device.context);
        } else {
            EXPECT_EQ(device.close(device.context), 0);
        }
        EXPECT_EQ(openDescriptors(), before) << "after listing " << chart;
    }
    EXPECT_EQ(spooler.cancelledJobs.size(), 6u);
    EXPECT_EQ(spooler.finished, 6);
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
    EXPECT_EQ(spooler.document(), "first\r\nsecond\r\n");
}

TEST_F(SpoolerJobTest, FailedWriteAddsNothingAndTheNextAttemptAsksTheState) {
    ASSERT_EQ(open(), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("line\r\n"), DEVICE_TIMEOUT);
    EXPECT_EQ(step("line\r\n"), 0);
    EXPECT_EQ(spooler.stateAsks, 2);
    EXPECT_EQ(spooler.document(), "line\r\n");
}

// A failed write ends the job's document (its request is over, or its
// connection broke), so the repeated step never goes to the broken job: the
// spooler is asked what it holds of it. Where it holds the start of the
// listing, a new job continues from the failed step; where it lost or
// dropped the job, or keeps nothing of it, a new job begins the listing
// again, and the old one is cancelled where it still waits.
// A scheduler started again may give the broken job's number to another
// job (of another user, or another program): that one is neither cancelled
// nor taken to hold the listing's start.
struct BrokenJobCase {
    const char* what;
    bool known;
    int state;
    int kilobytes;  // -1: what the old job was sent
    bool continues;
    bool oldCancelled;
    const char* title = nullptr;  // the title under the number; null: the job's own
};

TEST(SpoolerJobBreak, NewJobBeginsTheListingAgainOrContinuesItAsTheSpoolerHoldsTheOld) {
    const BrokenJobCase cases[] = {
        {"forgotten by a scheduler that crashed", false, 3, 0, false, false},
        {"aborted", true, SPOOLER_JOB_ABORTED, -1, false, false},
        {"cancelled", true, SPOOLER_JOB_CANCELED, -1, false, false},
        {"pending with nothing of its document", true, 3, 0, false, true},
        {"held with nothing of its document", true, 4, 0, false, true},
        {"completed with nothing printed", true, SPOOLER_JOB_COMPLETED, 0, false, false},
        {"pending with its document's start", true, 3, -1, true, false},
        {"printing its document's start", true, 5, -1, true, false},
        {"done with its document's start", true, SPOOLER_JOB_COMPLETED, -1, true, false},
        {"another's pending job under the number", true, 3, -1, false, false, "report.txt"},
        {"another's empty pending job under the number", true, 3, 0, false, false, "report.txt"},
        {"another's job printing under the number", true, 5, -1, false, false, "Chart (continued)"},
    };
    for (const BrokenJobCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedListing listing;
        listing.prepare();
        ScriptedSpooler& spooler = listing.spooler;
        auto step = [&](const char* bytes) { return listing.step(bytes); };
        ASSERT_EQ(listing.open("Chart"), 0);
        EXPECT_EQ(step("legend\r\n"), 0);
        EXPECT_EQ(step("day one\r\n"), 0);
        spooler.writeFailures = {DEVICE_TIMEOUT};
        EXPECT_EQ(step("day two\r\n"), DEVICE_TIMEOUT);
        ScriptedJob& old = spooler.job(41);
        old.known = c.known;
        old.state = c.state;
        old.kilobytes = c.kilobytes;
        if (c.title != nullptr) old.title = c.title;
        EXPECT_EQ(step("day two\r\n"), 0);
        EXPECT_EQ(step("\f\r\n"), 0);
        EXPECT_EQ(listing.close(), 0);
        EXPECT_EQ(spooler.standingAsks, 2) << "the broken job, then the new one at the close";
        ASSERT_EQ(spooler.jobs.size(), 2u);
        EXPECT_EQ(spooler.jobs[0].document, "legend\r\nday one\r\n");
        EXPECT_EQ(spooler.jobs[1].title, c.continues ? "Chart (continued)" : "Chart");
        EXPECT_EQ(spooler.jobs[1].document, c.continues ? "day two\r\n\f" : "legend\r\nday one\r\nday two\r\n\f");
        EXPECT_EQ(spooler.cancelledJobs, c.oldCancelled ? std::vector<int>{41} : std::vector<int>{});
        EXPECT_EQ(spooler.finished, 1);
    }
}

// A job cancelled or aborted from outside while the listing is sent to it
// (someone's cancel, the scheduler's own) is found when the state is asked
// next: the step fails as a device fault, with the cause told, and the
// repeated step begins the listing again in a new job under the same title.
// A job of another's under the number is no reason to stop.
struct EndedFromOutsideCase {
    const char* what;
    int state;
    const char* title;  // null: the job's own
    const char* cause;  // null: the listing goes on
};

TEST(SpoolerJobEnded, JobEndedFromOutsideFailsTheStepAndIsBegunAgain) {
    const EndedFromOutsideCase cases[] = {
        {"cancelled", SPOOLER_JOB_CANCELED, nullptr, "the job was cancelled"},
        {"aborted", SPOOLER_JOB_ABORTED, nullptr, "the job was aborted"},
        {"printing", 5, nullptr, nullptr},
        {"another's cancelled job under the number", SPOOLER_JOB_CANCELED, "report.txt", nullptr},
    };
    for (const EndedFromOutsideCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedListing listing;
        listing.prepare();
        ScriptedSpooler& spooler = listing.spooler;
        auto step = [&](const char* bytes) { return listing.step(bytes); };
        ASSERT_EQ(listing.open("Chart"), 0);
        EXPECT_EQ(step("legend\r\n"), 0);
        spooler.job(41).state = c.state;
        if (c.title != nullptr) spooler.job(41).title = c.title;
        EXPECT_EQ(step("day one\r\n"), 0) << "not asked again within the second";
        spooler.now += SPOOLER_STATE_INTERVAL_MILLISECONDS;
        if (c.cause == nullptr) {
            EXPECT_EQ(step("day two\r\n"), 0);
            EXPECT_EQ(listing.context.failureCause, nullptr);
            EXPECT_EQ(spooler.jobs.size(), 1u);
            EXPECT_EQ(spooler.document(), "legend\r\nday one\r\nday two\r\n");
            continue;
        }
        EXPECT_EQ(step("day two\r\n"), DEVICE_FAULT);
        EXPECT_STREQ(listing.context.failureCause, c.cause);
        EXPECT_EQ(step("day two\r\n"), 0);
        EXPECT_EQ(listing.context.failureCause, nullptr);
        EXPECT_EQ(step("\f\r\n"), 0);
        EXPECT_EQ(listing.close(), 0);
        ASSERT_EQ(spooler.jobs.size(), 2u);
        EXPECT_EQ(spooler.jobs[1].title, "Chart");
        EXPECT_EQ(spooler.jobs[1].document, "legend\r\nday one\r\nday two\r\n\f");
        EXPECT_TRUE(spooler.cancelledJobs.empty()) << "a job over is not cancelled again";
        EXPECT_EQ(spooler.finished, 1);
    }
}

// A job ended from outside since the state was last asked (a listing too
// short to ask it again) is told at the close, with its cause, whether or
// not the scheduler took the finished document; a scheduler that did not
// answer the finish in time is not asked again.
struct CloseCase {
    const char* what;
    int state;
    ErrorNumber finishFailure;
    ErrorNumber closed;
    const char* cause;
    int standingAsks;
};

// (A state of -1: the question about the job is refused.)
TEST(SpoolerJobEnded, JobEndedBeforeTheCloseIsToldThere) {
    const CloseCase cases[] = {
        {"cancelled, the document taken", SPOOLER_JOB_CANCELED, 0, DEVICE_FAULT, "the job was cancelled", 1},
        {"cancelled, the document refused", SPOOLER_JOB_CANCELED, DEVICE_IO_ERROR, DEVICE_FAULT,
         "the job was cancelled", 1},
        {"aborted", SPOOLER_JOB_ABORTED, 0, DEVICE_FAULT, "the job was aborted", 1},
        {"printed", SPOOLER_JOB_COMPLETED, 0, 0, nullptr, 1},
        {"pending, the document refused", 3, DEVICE_IO_ERROR, DEVICE_IO_ERROR, nullptr, 1},
        {"a finish not answered in time", SPOOLER_JOB_CANCELED, DEVICE_TIMEOUT, DEVICE_TIMEOUT, nullptr, 0},
        {"printed, the question refused", -1, 0, 0, nullptr, 1},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedListing listing;
        listing.prepare();
        ASSERT_EQ(listing.open(), 0);
        EXPECT_EQ(listing.step("Sun  Mar  5  1989 \r\n"), 0);
        listing.spooler.job(41).state = c.state;
        if (c.state < 0) listing.spooler.standingFailure = DEVICE_FAULT;
        listing.spooler.finishFailure = c.finishFailure;
        EXPECT_EQ(listing.close(), c.closed);
        if (c.cause == nullptr) {
            EXPECT_EQ(listing.context.failureCause, nullptr);
        } else {
            EXPECT_STREQ(listing.context.failureCause, c.cause);
        }
        EXPECT_EQ(listing.spooler.standingAsks, c.standingAsks);
        EXPECT_EQ(listing.spooler.finished, 1);
        EXPECT_TRUE(listing.spooler.cancelledJobs.empty());
        ASSERT_EQ(listing.open(), 0);
        EXPECT_EQ(listing.context.failureCause, nullptr) << "the next listing starts afresh";
    }
}

// The job is broken; the spooler is asked about it only once it answers
// for the destination, and a failed question brings the failure again with
// no new job.
TEST_F(SpoolerJobTest, SpoolerStillDownAtTheRepeatStartsNoJob) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("legend\r\n"), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
    spooler.job(41).known = false;
    spooler.stateFailure = DEVICE_TIMEOUT;
    EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
    EXPECT_EQ(spooler.standingAsks, 0);
    spooler.stateFailure = 0;
    spooler.standingFailure = DEVICE_TIMEOUT;
    EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
    EXPECT_EQ(spooler.jobs.size(), 1u);
    spooler.standingFailure = 0;
    EXPECT_EQ(step("day\r\n"), 0);
    EXPECT_EQ(spooler.stateAsks, 4);
    ASSERT_EQ(spooler.jobs.size(), 2u);
    EXPECT_EQ(spooler.document(), "legend\r\nday\r\n");
}

// A spooler that went away while its state was asked took the job's
// connection with it: once it answers again, the write that finds the
// connection broken brings the new job at once, not a second message.
TEST_F(SpoolerJobTest, JobLostWithAnUnansweredQuestionIsReplacedWithoutAnotherFailure) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("legend\r\n"), 0);
    spooler.stateFailure = DEVICE_TIMEOUT;
    spooler.now += SPOOLER_STATE_INTERVAL_MILLISECONDS;
    EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
    spooler.stateFailure = 0;
    spooler.job(41).known = false;
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("day\r\n"), 0);
    ASSERT_EQ(spooler.jobs.size(), 2u);
    EXPECT_EQ(spooler.document(), "legend\r\nday\r\n");
    // Once a step went through, a failed write is told again.
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("next\r\n"), DEVICE_TIMEOUT);
    EXPECT_EQ(spooler.jobs.size(), 2u);
}

// A new job that breaks while the listing is sent to it again is broken in
// turn: the next attempt asks about it, drops it and begins once more.
TEST_F(SpoolerJobTest, JobBrokenWhileTheListingIsSentAgainIsReplacedInTurn) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("legend\r\n"), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT, DEVICE_TIMEOUT};
    EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
    spooler.job(41).known = false;
    EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
    EXPECT_EQ(spooler.jobs.size(), 2u);
    EXPECT_EQ(step("day\r\n"), 0);
    EXPECT_EQ(spooler.cancelledJobs, std::vector<int>{42});
    ASSERT_EQ(spooler.jobs.size(), 3u);
    EXPECT_EQ(spooler.document(), "legend\r\nday\r\n");
    EXPECT_EQ(spooler.startedTitles, (std::vector<std::string>{"Biorhythm chart 3/5/1989", "Biorhythm chart 3/5/1989",
                                                               "Biorhythm chart 3/5/1989"}));
}

// A continuation that breaks and is lost is begun again as it was: under
// its own title, with what it was sent, not the part the spooler holds.
TEST_F(SpoolerJobTest, LostContinuationIsBegunAgainAsAContinuation) {
    ASSERT_EQ(open("Chart"), 0);
    EXPECT_EQ(step("legend\r\n"), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("day one\r\n"), DEVICE_TIMEOUT);
    EXPECT_EQ(step("day one\r\n"), 0);  // job 41 holds the legend
    EXPECT_EQ(step("day two\r\n"), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("day three\r\n"), DEVICE_TIMEOUT);
    spooler.job(42).known = false;
    EXPECT_EQ(step("day three\r\n"), 0);
    EXPECT_EQ(spooler.startedTitles, (std::vector<std::string>{"Chart", "Chart (continued)", "Chart (continued)"}));
    EXPECT_EQ(spooler.document(), "day one\r\nday two\r\nday three\r\n");
    EXPECT_TRUE(spooler.cancelledJobs.empty());
}

// The line end held after a form feed was never sent: the listing begun
// again holds the form feed alone, and the line end goes before the step.
TEST_F(SpoolerJobTest, HeldLineEndStaysHeldAcrossANewJob) {
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(step("one\f\r\n"), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("two\r\n"), DEVICE_TIMEOUT);
    spooler.job(41).known = false;
    EXPECT_EQ(step("two\r\n"), 0);
    EXPECT_EQ(spooler.document(), "one\f\r\ntwo\r\n");
}

// Given up after a new job took over, the new job is the one cancelled.
TEST_F(SpoolerJobTest, ListingGivenUpAfterABreakCancelsTheNewJob) {
    ASSERT_EQ(open(), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("legend\r\n"), DEVICE_TIMEOUT);
    spooler.job(41).known = false;
    EXPECT_EQ(step("legend\r\n"), 0);
    device.cancel(device.context);
    EXPECT_EQ(spooler.cancelledJobs, std::vector<int>{42});
    EXPECT_EQ(spooler.finished, 0);
}

// Where no copy of the listing can be kept, a lost job can only be
// continued.
TEST_F(SpoolerJobTest, WithoutACopyALostJobIsContinued) {
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before != nullptr ? before : "";
    setenv("TMPDIR", "/nonexistent-folder-of-no-one", 1);
    const ErrorNumber opened = open("Chart");
    if (before != nullptr) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    ASSERT_EQ(opened, 0);
    EXPECT_EQ(step("legend\r\n"), 0);
    spooler.writeFailures = {DEVICE_TIMEOUT};
    EXPECT_EQ(step("day\r\n"), DEVICE_TIMEOUT);
    spooler.job(41).known = false;
    EXPECT_EQ(step("day\r\n"), 0);
    EXPECT_EQ(spooler.startedTitles, (std::vector<std::string>{"Chart", "Chart (continued)"}));
    EXPECT_EQ(spooler.document(), "day\r\n");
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
    EXPECT_EQ(spooler.document(), "first\r\n");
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
