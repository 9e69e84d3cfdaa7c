// Access to libtinfo.
#include "platform/terminfo_access.h"

#include <curses.h>
#include <term.h>

namespace {

// tputs hands its bytes to a putc without a context: this is where they go.
std::string* tputsTarget = nullptr;

int appendToTarget(int byte) {
    tputsTarget->push_back(static_cast<char>(byte));
    return byte;
}

}  // namespace

bool loadTerminfo(const char* name, int fd) {
    int status = 0;
    return setupterm(name, fd, &status) == OK;
}

std::string terminfoString(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
    return value;
}

bool terminfoFlag(const char* name) { return tigetflag(name) > 0; }

std::string terminfoOutput(const std::string& text) {
    // Without padding in it, or without a loaded description (the built-in
    // ECMA-48 forms), the text is the bytes.
    if (text.find("$<") == std::string::npos || cur_term == nullptr) return text;
    std::string bytes;
    tputsTarget = &bytes;
    tputs(text.c_str(), 1, appendToTarget);
    tputsTarget = nullptr;
    return bytes;
}

std::string terminfoFormat(const std::string& pattern, int first, int second) {
    if (pattern.empty()) return std::string();
    const char* text = tiparm(pattern.c_str(), first, second);
    return text == nullptr ? std::string() : terminfoOutput(text);
}
