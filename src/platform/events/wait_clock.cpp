// Pauses and the monotonic clock.
#include "platform/events/wait_clock.h"

#include <poll.h>
#include <time.h>

std::int64_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool eventLookDueByClock(EventLooks& looks) {
    constexpr std::int64_t EVENT_LOOK_INTERVAL_MS = 5;
    looks.callsSinceClock = 0;
    const std::int64_t now = monotonicMilliseconds();
    // With lastLook at 100, a call at 104 returns false and one at 105 is due. A refusal leaves
    // lastLook alone, so frequent calls cannot put the look off.
    if (looks.lastLook >= 0 && now - looks.lastLook < EVENT_LOOK_INTERVAL_MS) return false;
    looks.lastLook = now;
    return true;
}

void pauseHandlingSignals(const SignalEvents& signals, int milliseconds) {
    // The end is fixed once, so a poll cut short by a signal waits only for what is left; zero or
    // less returns without handling signals.
    std::int64_t deadline = monotonicMilliseconds() + (milliseconds > 0 ? milliseconds : 0);
    for (;;) {
        std::int64_t left = deadline - monotonicMilliseconds();
        if (left <= 0) return;
        pollfd fd = {signals.fd, POLLIN, 0};
        // poll ignores a negative fd, so this is a plain sleep without signals.
        if (poll(&fd, 1, static_cast<int>(left)) > 0 && (fd.revents & POLLIN)) {
            handlePendingSignals(signals);
        }
    }
}
