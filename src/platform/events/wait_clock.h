// Pauses that keep handling signals, and the monotonic clock they use.
#pragma once
#include <cstdint>

#include "platform/events/signal_events.h"

std::int64_t monotonicMilliseconds();
// Long output looks at the signals and keys between its lines, but a look
// costs a system call: this says when one is due (at most every few
// milliseconds, so that Ctrl+C still stops a chart at once) and notes it.
struct EventLooks {
    std::int64_t lastLook = -1;  // monotonic ms of the last look, -1 before the first
    int callsSinceClock = 0;     // the clock itself is read every few calls
};
// The clock is read every CALLS_PER_CLOCK_READ calls only, the count kept
// inline: long output asks once a line.
constexpr int CALLS_PER_CLOCK_READ = 16;
bool eventLookDueByClock(EventLooks& looks);
inline bool eventLookDue(EventLooks& looks) {
    if (looks.lastLook >= 0 && ++looks.callsSinceClock < CALLS_PER_CLOCK_READ) return false;
    return eventLookDueByClock(looks);
}
// Waits the given time in the kernel; pending signals are handled meanwhile.
void pauseHandlingSignals(const SignalEvents& signals, int milliseconds);
