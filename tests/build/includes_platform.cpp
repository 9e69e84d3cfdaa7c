// A core source that includes a platform header: the core's include folder
// must refuse it (tests/CMakeLists.txt compiles it with the core's flags).
#include "platform/events/signal_events.h"
