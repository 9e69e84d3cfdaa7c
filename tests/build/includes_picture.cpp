// A core source that includes a picture header: the core's include folder
// must refuse it (tests/CMakeLists.txt compiles it with the core's flags).
#include "picture/picture_request.h"
