// The keys read ahead of the program, and the wait for the next one that
// the terminal's keyboard and the redirected input's share.
#pragma once
#include <deque>

#include "console/character_text.h"

struct KeyQueue {
    std::deque<Text> keys;
    bool ended = false;  // the input ended (or the terminal hung up)
    // InputEnded was raised: the program stopped for want of keys.
    bool endReported = false;
};

// Returns once the queue holds a key, calling readInput (one read of the
// input that blocks until it has something, the signals handled meanwhile)
// for more. Input that ends first raises InputEnded.
void waitForQueuedKey(KeyQueue& queue, void (*readInput)(void* context), void* context);
