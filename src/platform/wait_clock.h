// Pauses that keep handling signals, and the monotonic clock they use.
#pragma once
#include <cstdint>

#include "platform/signal_events.h"

std::int64_t monotonicMilliseconds();
// Waits the given time in the kernel; pending signals are handled meanwhile.
void pauseHandlingSignals(const SignalEvents& signals, int milliseconds);
