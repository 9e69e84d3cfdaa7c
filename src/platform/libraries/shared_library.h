// A system library opened when it is first needed rather than linked (a run
// that never uses it then never loads it), and its functions looked up by
// the types of their own declarations.
#pragma once

// Opens the library by its name (soname), its symbols bound at once and
// kept to itself; null where it cannot be opened.
void* openSharedLibrary(const char* name);
// The symbol of that name in the library as the given pointer type; null
// without the library or the symbol.
void* sharedLibrarySymbol(void* library, const char* name);
template <typename Pointer>
void lookUpSymbol(void* library, const char* name, Pointer& pointer) {
    pointer = reinterpret_cast<Pointer>(sharedLibrarySymbol(library, name));
}
