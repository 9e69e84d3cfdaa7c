// Quoting in the shell's escape style: single quotes around the text, a
// single quote written '\'', and each run of unprintable bytes in a $'...'
// of its own ('\a', '\n', ... or three octal digits).
#include "console/message_quoting.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Characters that a shell word cannot hold bare, and ':' that would run into
// the message's own ": ". '#' and '~' only at the start.
constexpr const char* SHELL_SPECIAL = " !\"$&'()*:;<=>?[\\^`|";
// ASCII characters that mean the same between double quotes, so that a text
// whose only special character is a single quote is shown as "it's".
constexpr const char* SAFE_IN_DOUBLE_QUOTES = " %+,-./:@]_'";

// One character of the text: its bytes, and whether it is shown as it is.
struct TextPiece {
    std::string_view bytes;
    bool printable;
};

std::vector<TextPiece> splitCharacters(std::string_view text) {
    std::vector<TextPiece> pieces;
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < text.size()) {
        wchar_t character = 0;
        const std::size_t length = std::mbrtowc(&character, text.data() + at, text.size() - at, &state);
        if (length == 0 || length > text.size() - at) {
            // A NUL, or a byte that starts no character here: one byte alone.
            pieces.push_back({text.substr(at, 1), false});
            state = std::mbstate_t{};
            ++at;
            continue;
        }
        pieces.push_back({text.substr(at, length), std::iswprint(static_cast<wint_t>(character)) != 0});
        at += length;
    }
    return pieces;
}

bool isAscii(const TextPiece& piece, const char* set) {
    return piece.bytes.size() == 1 && piece.bytes[0] != '\0' && std::strchr(set, piece.bytes[0]) != nullptr;
}

bool needsQuotes(const std::vector<TextPiece>& pieces) {
    if (pieces.empty()) return true;
    if (isAscii(pieces[0], "#~")) return true;
    for (const TextPiece& piece : pieces) {
        if (!piece.printable || isAscii(piece, SHELL_SPECIAL)) return true;
    }
    return false;
}

// True for a text that holds a single quote and nothing that double quotes
// would change.
bool fitsDoubleQuotes(const std::vector<TextPiece>& pieces) {
    bool quote = false;
    for (const TextPiece& piece : pieces) {
        if (!piece.printable) return false;
        if (piece.bytes.size() > 1) continue;  // a printable multibyte character
        const unsigned char c = static_cast<unsigned char>(piece.bytes[0]);
        if (c == '\'') quote = true;
        if (!std::strchr("0123456789", c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') &&
            !isAscii(piece, SAFE_IN_DOUBLE_QUOTES)) {
            return false;
        }
    }
    return quote;
}

void appendEscaped(std::string& out, unsigned char byte) {
    constexpr struct {
        unsigned char byte;
        char letter;
    } LETTERS[] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}};
    out += '\\';
    for (const auto& entry : LETTERS) {
        if (entry.byte == byte) {
            out += entry.letter;
            return;
        }
    }
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

std::string singleQuoted(const std::vector<TextPiece>& pieces) {
    std::string out = "'";
    bool inEscapes = false;  // inside a $'...'
    for (const TextPiece& piece : pieces) {
        if (!piece.printable) {
            if (!inEscapes) out += "'$'";
            inEscapes = true;
            for (const char byte : piece.bytes) appendEscaped(out, static_cast<unsigned char>(byte));
            continue;
        }
        if (isAscii(piece, "'")) {
            out += "'\\''";  // closes either kind of quote and opens a plain one
        } else {
            if (inEscapes) out += "''";
            out += piece.bytes;
        }
        inEscapes = false;
    }
    return out + "'";
}

// The first characters of the text, at most mostBytes of them.
std::vector<TextPiece> leadingPieces(std::vector<TextPiece> pieces, std::size_t mostBytes, bool& cut) {
    std::size_t bytes = 0, kept = 0;
    while (kept < pieces.size() && bytes + pieces[kept].bytes.size() <= mostBytes) {
        bytes += pieces[kept].bytes.size();
        ++kept;
    }
    cut = kept < pieces.size();
    pieces.resize(kept);
    return pieces;
}

}  // namespace

std::string quoteForMessage(std::string_view text, Quoting quoting, std::size_t mostBytes) {
    bool cut = false;
    const std::vector<TextPiece> pieces = leadingPieces(splitCharacters(text), mostBytes, cut);
    std::string quoted;
    if (quoting == Quoting::WhereNeeded && !needsQuotes(pieces)) {
        for (const TextPiece& piece : pieces) quoted += piece.bytes;
    } else if (fitsDoubleQuotes(pieces)) {
        quoted.push_back('"');
        for (const TextPiece& piece : pieces) quoted += piece.bytes;
        quoted += "\"";
    } else {
        quoted = singleQuoted(pieces);
    }
    return cut ? quoted + "..." : quoted;
}
