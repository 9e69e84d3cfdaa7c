/*
 * Wraps dlopen and dlsym; failures, and lookups without a library, come back as null.
 */
#include "platform/libraries/shared_library.h"

#include <dlfcn.h>

void* openSharedLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

void* sharedLibrarySymbol(void* library, const char* name) {
    return library == nullptr ? nullptr : dlsym(library, name);
}
