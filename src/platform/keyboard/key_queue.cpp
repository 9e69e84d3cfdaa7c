/*
 * Loops because a blocking read may bring no key; keys already queued go out before the end is
 * raised.
 */
#include "platform/keyboard/key_queue.h"

#include "state/program_error.h"

void waitForQueuedKey(KeyQueue& queue, void (*readInput)(void* context), void* context) {
    while (queue.keys.empty()) {
        if (queue.ended) {
            queue.endReported = true;
            throw InputEnded{};
        }
        readInput(context);
    }
}
