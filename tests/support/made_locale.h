// A locale of another character set made for a test: localedef writes it
// into a folder of its own, and the process's LC_CTYPE is switched to it as
// the program switches it (newlocale with LOCPATH leaks inside glibc).
#pragma once
#include <string>

struct MadeLocale {
    std::string folder;     // empty where no folder could be made
    bool made = false;      // localedef made the locale
    bool switched = false;  // LC_CTYPE is the locale
    // The locale "SOURCE.CHARSET", from localedef's SOURCE and CHARSET.
    MadeLocale(const char* source, const char* charset);
    // LC_CTYPE back to "C", the folder removed.
    ~MadeLocale();
    MadeLocale(const MadeLocale&) = delete;
    MadeLocale& operator=(const MadeLocale&) = delete;
};
