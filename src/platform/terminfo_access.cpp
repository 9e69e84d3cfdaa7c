// Access to libtinfo.
#include "platform/terminfo_access.h"

#include <curses.h>
#include <term.h>

bool loadTerminfo(int fd) {
    int status = 0;
    return setupterm(nullptr, fd, &status) == OK;
}

std::string terminfoString(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
    return value;
}

bool terminfoFlag(const char* name) { return tigetflag(name) > 0; }

std::string terminfoFormat(const std::string& pattern, int first, int second) {
    if (pattern.empty()) return std::string();
    const char* text = tiparm(pattern.c_str(), first, second);
    return text == nullptr ? std::string() : std::string(text);
}
