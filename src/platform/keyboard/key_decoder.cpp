// The key decoder: the terminal's key strings first, then the xterm and
// ECMA-48 forms (CSI and SS3 sequences with modifiers), Alt as an Esc prefix,
// and UTF-8 characters mapped to code page 437.
#include "platform/keyboard/key_decoder.h"

#include <cwchar>
#include "console/scan_codes.h"

#include "platform/terminal/cp437_table.h"

namespace {

constexpr char ESC = '\x1b';

// clang-format off
enum KeyId { UP, DOWN, LEFT, RIGHT, HOME, END, PAGE_UP, PAGE_DOWN, INSERT, DELETE,
             F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, KEY_ID_COUNT };
// clang-format on

// PC scan codes of each key: plain, with Shift, with Ctrl, with Alt.
struct ScanCodes {
    int plain, shift, ctrl, alt;
};
// The function keys F1..F10 with Shift, Ctrl and Alt run on from the first.
constexpr ScanCodes functionKey(int n) {
    return {SCAN_F1 + n - 1, SCAN_SHIFT_F1 + n - 1, SCAN_CTRL_F1 + n - 1, SCAN_ALT_F1 + n - 1};
}
// clang-format off
constexpr ScanCodes SCAN_CODES[KEY_ID_COUNT] = {
    {SCAN_UP, SCAN_UP, SCAN_CTRL_UP, SCAN_ALT_UP},
    {SCAN_DOWN, SCAN_DOWN, SCAN_CTRL_DOWN, SCAN_ALT_DOWN},
    {SCAN_LEFT, SCAN_LEFT, SCAN_CTRL_LEFT, SCAN_ALT_LEFT},
    {SCAN_RIGHT, SCAN_RIGHT, SCAN_CTRL_RIGHT, SCAN_ALT_RIGHT},
    {SCAN_HOME, SCAN_HOME, SCAN_CTRL_HOME, SCAN_ALT_HOME},
    {SCAN_END, SCAN_END, SCAN_CTRL_END, SCAN_ALT_END},
    {SCAN_PAGE_UP, SCAN_PAGE_UP, SCAN_CTRL_PAGE_UP, SCAN_ALT_PAGE_UP},
    {SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_CTRL_PAGE_DOWN, SCAN_ALT_PAGE_DOWN},
    {SCAN_INS, SCAN_INS, SCAN_CTRL_INS, SCAN_ALT_INS},
    {SCAN_DEL, SCAN_DEL, SCAN_CTRL_DEL, SCAN_ALT_DEL},
    functionKey(1), functionKey(2), functionKey(3), functionKey(4), functionKey(5),
    functionKey(6), functionKey(7), functionKey(8), functionKey(9), functionKey(10),
    {SCAN_F11, SCAN_SHIFT_F11, SCAN_CTRL_F11, SCAN_ALT_F11},
    {SCAN_F12, SCAN_SHIFT_F12, SCAN_CTRL_F12, SCAN_ALT_F12},
};

// The Alt+letter scan codes, a to z.
constexpr int ALT_LETTER_CODES[26] = {
    SCAN_ALT_A, SCAN_ALT_B, SCAN_ALT_C, SCAN_ALT_D, SCAN_ALT_E, SCAN_ALT_F, SCAN_ALT_G,
    SCAN_ALT_H, SCAN_ALT_I, SCAN_ALT_J, SCAN_ALT_K, SCAN_ALT_L, SCAN_ALT_M, SCAN_ALT_N,
    SCAN_ALT_O, SCAN_ALT_P, SCAN_ALT_Q, SCAN_ALT_R, SCAN_ALT_S, SCAN_ALT_T, SCAN_ALT_U,
    SCAN_ALT_V, SCAN_ALT_W, SCAN_ALT_X, SCAN_ALT_Y, SCAN_ALT_Z,
};
// clang-format on

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
int modifiedScanCode(KeyId key, int modifier) {
    int bits = modifier > 1 ? modifier - 1 : 0;
    const ScanCodes& codes = SCAN_CODES[key];
    if (bits & 4) return codes.ctrl;
    if (bits & 2) return codes.alt;
    if (bits & 1) return codes.shift;
    return codes.plain;
}

// The key of a final byte of CSI or SS3 (A B C D H F P Q R S), or -1.
int finalByteKey(char finalByte) {
    switch (finalByte) {
        case 'A': return UP;
        case 'B': return DOWN;
        case 'C': return RIGHT;
        case 'D': return LEFT;
        case 'H': return HOME;
        case 'F': return END;
        case 'P': return F1;
        case 'Q': return F2;
        case 'R': return F3;
        case 'S': return F4;
        default: return -1;
    }
}

// The key of CSI n ~, or -1.
int tildeKey(int number) {
    switch (number) {
        case 1:
        case 7: return HOME;
        case 2: return INSERT;
        case 3: return DELETE;
        case 4:
        case 8: return END;
        case 5: return PAGE_UP;
        case 6: return PAGE_DOWN;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return F1 + (number - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return F6 + (number - 17);
        case 23: return F11;
        case 24: return F12;
        default: return -1;
    }
}

// The character of an SS3 key of the numeric keypad in application mode, or -1.
int keypadCharacter(char finalByte) {
    if (finalByte == 'M') return 13;
    if (finalByte == 'X') return '=';
    if (finalByte >= 'j' && finalByte <= 'y') return "*+,-./0123456789"[finalByte - 'j'];
    return -1;
}

enum class Match { COMPLETE, NEED_MORE, NOT_A_SEQUENCE };

struct EscapeMatch {
    Match match;
    std::size_t length = 0;  // bytes taken when COMPLETE
    Text key;                // empty when the sequence is dropped
};

EscapeMatch needMore() { return EscapeMatch{Match::NEED_MORE, 0, Text()}; }

EscapeMatch complete(std::size_t length, Text key = Text()) {
    return EscapeMatch{Match::COMPLETE, length, std::move(key)};
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

EscapeMatch matchCsi(const std::string& rest) {
    // The Linux console's F1..F5: CSI [ A .. CSI [ E.
    if (rest.size() >= 3 && rest[2] == '[') {
        if (rest.size() < 4) return needMore();
        char c = rest[3];
        if (c >= 'A' && c <= 'E') return complete(4, scanCodeKey(SCAN_CODES[F1 + (c - 'A')].plain));
        return complete(4);
    }
    std::size_t i = 2;
    bool privateForm = i < rest.size() && rest[i] >= '<' && rest[i] <= '?';
    int params[2] = {-1, -1};
    int paramIndex = 0;
    while (i < rest.size() && rest[i] >= 0x30 && rest[i] <= 0x3F) {
        char c = rest[i];
        if (c >= '0' && c <= '9') {
            if (paramIndex < 2) {
                int value = params[paramIndex] < 0 ? 0 : params[paramIndex];
                if (value < 10000) params[paramIndex] = value * 10 + (c - '0');
            }
        } else if (c == ';') {
            ++paramIndex;
        }
        ++i;
    }
    while (i < rest.size() && rest[i] >= 0x20 && rest[i] <= 0x2F) ++i;
    if (i == rest.size()) return needMore();
    char finalByte = rest[i];
    if (finalByte < 0x40 || finalByte > 0x7E) return complete(i);  // broken: drop what came
    std::size_t length = i + 1;
    if (privateForm || paramIndex > 1) return complete(length);
    int modifier = params[1] < 0 ? 1 : params[1];
    if (finalByte == '~') {
        int key = tildeKey(params[0]);
        if (key < 0) return complete(length);
        return complete(length, scanCodeKey(modifiedScanCode(static_cast<KeyId>(key), modifier)));
    }
    int key = finalByteKey(finalByte);
    if (key < 0 || params[0] > 1) return complete(length);
    return complete(length, scanCodeKey(modifiedScanCode(static_cast<KeyId>(key), modifier)));
}

EscapeMatch matchSs3(const std::string& rest) {
    std::size_t i = 2;
    int modifier = 0;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
        if (modifier < 100) modifier = modifier * 10 + (rest[i] - '0');
        ++i;
    }
    if (i == rest.size()) return needMore();
    char finalByte = rest[i];
    int key = finalByteKey(finalByte);
    if (key >= 0) return complete(i + 1, scanCodeKey(modifiedScanCode(static_cast<KeyId>(key), modifier)));
    int character = keypadCharacter(finalByte);
    if (character >= 0) return complete(i + 1, Text(1, static_cast<char>(character)));
    return complete(i + 1);
}

EscapeMatch matchEscape(const KeyDecoder& decoder, const std::string& rest) {
    const KeySequence* best = nullptr;
    bool prefixOfKnown = false;
    for (const KeySequence& sequence : decoder.terminalKeys) {
        const std::string& bytes = sequence.bytes;
        if (rest.compare(0, bytes.size(), bytes) == 0) {
            if (best == nullptr || bytes.size() > best->bytes.size()) best = &sequence;
        } else if (bytes.size() > rest.size() && bytes.compare(0, rest.size(), rest) == 0) {
            prefixOfKnown = true;
        }
    }
    if (best != nullptr) return complete(best->bytes.size(), scanCodeKey(best->scanCode));
    if (prefixOfKnown || rest.size() == 1) return needMore();
    char second = rest[1];
    if (second == '[') return matchCsi(rest);
    if (second == 'O') {
        if (rest.size() < 3) return needMore();
        return matchSs3(rest);
    }
    if (isLetter(second)) {
        char lower = static_cast<char>(second | 0x20);
        return complete(2, scanCodeKey(ALT_LETTER_CODES[lower - 'a']));
    }
    return EscapeMatch{Match::NOT_A_SEQUENCE, 0, Text()};
}

void pushCharacter(std::deque<Text>& keys, int code) { keys.push_back(Text(1, static_cast<char>(code))); }

// A typed character: its code page 437 code, or the invalid key where the
// screen has no form for it (a line input sounds the bell for it).
void pushTypedCodePoint(std::deque<Text>& keys, char32_t codePoint) {
    int code = cp437CodeOf(codePoint);
    keys.push_back(code >= 0 ? Text(1, static_cast<char>(code)) : invalidKey());
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that a lead byte starts, 0 when it is none.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Where the second byte must lie so that the sequence is the shortest form of
// a code point up to U+10FFFF that is no surrogate.
void secondByteRange(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0) low = 0xA0;   // else an overlong form
    if (lead == 0xED) high = 0x9F;  // else a surrogate
    if (lead == 0xF0) low = 0x90;   // else an overlong form
    if (lead == 0xF4) high = 0x8F;  // else above U+10FFFF
}

}  // namespace

Utf8Match matchUtf8(const std::string& bytes, std::size_t at) {
    const std::size_t size = bytes.size();
    const auto byteAt = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // A malformed sequence is its first byte and the continuation bytes
    // right after it, at most three: one invalid key.
    const auto malformed = [&] {
        std::size_t length = 1;
        while (length < 4 && at + length < size && isContinuation(byteAt(at + length))) ++length;
        return Utf8Match{Utf8Match::INVALID, length, 0};
    };
    const unsigned char lead = byteAt(at);
    const std::size_t length = utf8Length(lead);
    if (length == 0) return malformed();
    unsigned char low = 0;
    unsigned char high = 0;
    secondByteRange(lead, low, high);
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k == size) return Utf8Match{Utf8Match::NEED_MORE, 0, 0};
        const unsigned char byte = byteAt(at + k);
        const bool fits = k == 1 ? byte >= low && byte <= high : isContinuation(byte);
        if (!fits) return malformed();
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return Utf8Match{Utf8Match::CHARACTER, length, codePoint};
}

Text invalidKey() { return scanCodeKey(SCAN_NO_KEY); }

Text scanCodeKey(int scanCode) {
    Text key(2, '\0');
    key[1] = static_cast<char>(scanCode);
    return key;
}

void decodeKeyBytes(KeyDecoder& decoder, const char* data, std::size_t size, std::deque<Text>& keys) {
    std::string bytes = decoder.pending;
    bytes.append(data, size);
    decoder.pending.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == ESC) {
            EscapeMatch found = matchEscape(decoder, bytes.substr(i));
            if (found.match == Match::NEED_MORE) {
                decoder.pending = bytes.substr(i);
                return;
            }
            if (found.match == Match::NOT_A_SEQUENCE) {
                pushCharacter(keys, 27);
                ++i;
                continue;
            }
            if (!found.key.empty()) keys.push_back(found.key);
            i += found.length;
        } else if (byte < 0x80) {
            if (byte == 127 || byte == 8) {
                pushCharacter(keys, 8);
            } else if (byte == 10 || byte == 13) {
                pushCharacter(keys, 13);
            } else if (byte != 0) {
                pushCharacter(keys, byte);
            }
            ++i;
        } else if (!decoder.utf8) {
            // The locale's own character set (ISO 8859-1, ...); in the C
            // locale a byte above 127 is no character: one invalid key.
            std::mbstate_t state{};
            wchar_t character = 0;
            std::size_t length = std::mbrtowc(&character, bytes.data() + i, bytes.size() - i, &state);
            if (length == static_cast<std::size_t>(-2)) {
                decoder.pending = bytes.substr(i);
                return;
            }
            if (length == static_cast<std::size_t>(-1) || length == 0) {
                keys.push_back(invalidKey());
                ++i;
            } else {
                pushTypedCodePoint(keys, static_cast<char32_t>(character));
                i += length;
            }
        } else {
            Utf8Match found = matchUtf8(bytes, i);
            if (found.kind == Utf8Match::NEED_MORE) {  // the rest is still to come
                decoder.pending = bytes.substr(i);
                return;
            }
            if (found.kind == Utf8Match::INVALID) {
                keys.push_back(invalidKey());
            } else {
                pushTypedCodePoint(keys, found.codePoint);
            }
            i += found.length;
        }
    }
}

bool keyDecoderNeedsTimeout(const KeyDecoder& decoder) { return !decoder.pending.empty() && decoder.pending[0] == ESC; }

void expireKeyBytes(KeyDecoder& decoder, std::deque<Text>& keys) {
    if (!keyDecoderNeedsTimeout(decoder)) return;
    const std::string& pending = decoder.pending;
    if (pending.size() == 1) {
        pushCharacter(keys, 27);
    } else if (pending.size() == 2 && isLetter(pending[1])) {
        char lower = static_cast<char>(pending[1] | 0x20);
        keys.push_back(scanCodeKey(ALT_LETTER_CODES[lower - 'a']));
    }
    decoder.pending.clear();
}
