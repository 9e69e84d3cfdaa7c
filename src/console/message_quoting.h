// What the user typed, quoted for a message on standard error the way the
// shell would take it back: control bytes escaped, never sent raw.
#pragma once
#include <string>
#include <string_view>

enum class Quoting {
    Always,       // 'value', as after "unrecognized option"
    WhereNeeded,  // bare unless the shell (or a ':' in a message) needs quotes
};

// A value longer than this many bytes (or than the most asked for) is cut
// (at a character) and "..." follows its quoted part.
constexpr std::size_t QUOTED_VALUE_BYTES = 48;

// The text as POSIX shell words with bash's $'...' for the bytes that are not
// printable characters in the current locale (LC_CTYPE): 'a b', "it's",
// ''$'\033'']0;x'$'\a'.
std::string quoteForMessage(std::string_view text, Quoting quoting, std::size_t mostBytes = QUOTED_VALUE_BYTES);
