// Access to libtinfo, opened when a terminal is first described rather than
// linked: a run without a terminal (a transcript) would otherwise load and
// relocate it at every start for nothing. Without
// the library no terminal is described, as with an unknown terminal type.
#include "platform/terminal/terminfo_access.h"

#include <curses.h>
#include <term.h>

#include "platform/libraries/shared_library.h"

namespace {

struct TinfoLibrary {
    decltype(&::setupterm) setupterm = nullptr;
    decltype(&::tigetstr) tigetstr = nullptr;
    decltype(&::tigetflag) tigetflag = nullptr;
    decltype(&::tigetnum) tigetnum = nullptr;
    decltype(&::tputs) tputs = nullptr;
    decltype(&::tiparm) tiparm = nullptr;
    TERMINAL** currentTerminal = nullptr;  // the library's cur_term
    bool complete = false;
};

TinfoLibrary openTinfo() {
    TinfoLibrary library;
    void* handle = openSharedLibrary(TRIPULSARIUM_TINFO_LIBRARY);
    lookUpSymbol(handle, "setupterm", library.setupterm);
    lookUpSymbol(handle, "tigetstr", library.tigetstr);
    lookUpSymbol(handle, "tigetflag", library.tigetflag);
    lookUpSymbol(handle, "tigetnum", library.tigetnum);
    lookUpSymbol(handle, "tputs", library.tputs);
    lookUpSymbol(handle, "tiparm", library.tiparm);
    lookUpSymbol(handle, "cur_term", library.currentTerminal);
    library.complete = library.setupterm && library.tigetstr && library.tigetflag && library.tigetnum &&
                       library.tputs && library.tiparm && library.currentTerminal;
    return library;
}

// Opened at the first call.
const TinfoLibrary& tinfo() {
    static const TinfoLibrary library = openTinfo();
    return library;
}

// A description has been loaded once: until then tigetstr and tigetflag
// have nothing to answer from.
bool loaded = false;

// tputs hands its bytes to a putc without a context: this is where they go.
std::string* tputsTarget = nullptr;

int appendToTarget(int byte) {
    tputsTarget->push_back(static_cast<char>(byte));
    return byte;
}

}  // namespace

bool loadTerminfo(const char* name, int fd) {
    const TinfoLibrary& library = tinfo();
    if (!library.complete) return false;
    int status = 0;
    const bool done = library.setupterm(name, fd, &status) == OK;
    loaded = loaded || done;
    return done;
}

std::string terminfoString(const char* name) {
    if (!loaded) return std::string();  // the library's answer without a description
    char* value = tinfo().tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
    return value;
}

bool terminfoFlag(const char* name) { return loaded && tinfo().tigetflag(name) > 0; }

int terminfoNumber(const char* name) {
    if (!loaded) return -1;
    const int value = tinfo().tigetnum(name);
    return value < 0 ? -1 : value;
}

std::string terminfoOutput(const std::string& text) {
    // Without padding in it, or without a loaded description (the built-in
    // ECMA-48 forms), the text is the bytes.
    if (text.find("$<") == std::string::npos || !loaded || *tinfo().currentTerminal == nullptr) return text;
    std::string bytes;
    tputsTarget = &bytes;
    tinfo().tputs(text.c_str(), 1, appendToTarget);
    tputsTarget = nullptr;
    return bytes;
}

std::string ecmaPatternText(const std::string& pattern, int first, int second) {
    std::string text;
    int parameters[2] = {first, second};
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            text += pattern[i];
        } else if (pattern.compare(i, 2, "%i") == 0) {
            ++parameters[0];
            ++parameters[1];
            ++i;
        } else if (pattern.compare(i, 5, "%p1%d") == 0 || pattern.compare(i, 5, "%p2%d") == 0) {
            text += std::to_string(parameters[pattern[i + 2] - '1']);
            i += 4;
        } else {
            return std::string();
        }
    }
    return text;
}

std::string terminfoFormat(const std::string& pattern, int first, int second) {
    if (pattern.empty()) return std::string();
    // Without the library no description was loaded, so the pattern is one
    // of the built-in ECMA-48 forms.
    if (!tinfo().complete) return ecmaPatternText(pattern, first, second);
    const char* text = tinfo().tiparm(pattern.c_str(), first, second);
    return text == nullptr ? std::string() : terminfoOutput(text);
}
