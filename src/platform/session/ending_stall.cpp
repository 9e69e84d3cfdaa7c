#include "platform/session/ending_stall.h"

namespace {

constexpr int ENDING_STALL_MILLISECONDS = 2000;

}  // namespace

// Alone in its file, so that a test build of the program can link a shorter
// wait of its own in its place.
int endingStallMilliseconds() { return ENDING_STALL_MILLISECONDS; }
