// The signals the program reads as events (from a signalfd beside its input)
// and the procedure that handles those that are pending.
#pragma once

struct SignalEvents {
    int fd = -1;  // readable when a signal is pending; -1 when there is none
    void* context = nullptr;
    // Handles every pending signal; throws BreakRequest on SIGINT.
    void (*handlePending)(void* context) = nullptr;
};

inline void handlePendingSignals(const SignalEvents& events) {
    if (events.handlePending != nullptr) events.handlePending(events.context);
}
