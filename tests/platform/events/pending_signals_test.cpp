#include "platform/events/pending_signals.h"

#include <signal.h>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// Each signal blocked, raised, looked at, then taken back with sigtimedwait
// so that nothing is left pending for the next case.
TEST(PendingSignals, OnlySignalsThatEndTheListingCount) {
    const struct {
        int number;
        bool ending;
    } cases[] = {{SIGINT, true},   {SIGTERM, true},   {SIGHUP, true},   {SIGQUIT, true},
                 {SIGRTMIN, true}, {SIGWINCH, false}, {SIGTSTP, false}, {SIGCONT, false}};
    sigset_t all;
    sigemptyset(&all);
    for (const auto& c : cases) sigaddset(&all, c.number);
    sigset_t before;
    ASSERT_EQ(sigprocmask(SIG_BLOCK, &all, &before), 0);
    EXPECT_FALSE(endingSignalPending()) << "nothing raised yet";
    for (const auto& c : cases) {
        ASSERT_EQ(raise(c.number), 0);
        EXPECT_EQ(endingSignalPending(), c.ending) << strsignal(c.number);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, c.number);
        const timespec now = {0, 0};
        EXPECT_EQ(sigtimedwait(&only, nullptr, &now), c.number);
    }
    EXPECT_FALSE(endingSignalPending());
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace
