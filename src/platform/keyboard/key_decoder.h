// Turns the bytes a terminal sends into key texts: a character code, or
// code 0 plus the PC scan code of a function, cursor or Alt key.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "console/character_text.h"
#include "platform/terminal/terminal_keys.h"

struct KeyDecoder {
    // The terminal's own key strings (from its terminfo description); the
    // xterm and ECMA-48 forms are decoded without a table.
    std::vector<KeySequence> terminalKeys;
    // Typed characters arrive in UTF-8 (decoded here, strictly), else in the
    // locale's character set (decoded by mbrtowc).
    bool utf8 = true;
    // Bytes of an escape sequence or UTF-8 character not yet complete.
    std::string pending;
};

// Decodes the given bytes (after those pending) and appends the keys found.
void decodeKeyBytes(KeyDecoder& decoder, const char* data, std::size_t size, std::deque<Text>& keys);
// True when the pending bytes start an escape sequence that may still go on:
// the caller waits about ESCAPE_WAIT_MILLISECONDS, then calls expireKeyBytes.
bool keyDecoderNeedsTimeout(const KeyDecoder& decoder);
// No more bytes came in time: a lone Esc is the Esc key, Esc and a letter
// Alt+letter; any other unfinished sequence is dropped.
void expireKeyBytes(KeyDecoder& decoder, std::deque<Text>& keys);

constexpr int ESCAPE_WAIT_MILLISECONDS = 50;

// The text of an extended key: code 0, then the scan code.
Text scanCodeKey(int scanCode);
// The key of a typed character that the screen cannot show, or of bytes that
// are no character: code 0 and a scan code of no key, which no wait takes
// and the line editor answers with the bell.
Text invalidKey();

// One UTF-8 sequence: a character, the malformed bytes of one invalid key
// (overlong forms, surrogates, code points above U+10FFFF, stray or missing
// continuation bytes), or a start whose rest has not come yet.
struct Utf8Match {
    enum Kind { CHARACTER, INVALID, NEED_MORE } kind;
    std::size_t length;  // the bytes taken (CHARACTER, INVALID)
    char32_t codePoint;  // CHARACTER only
};
// The sequence that starts at bytes[at], a byte above 127.
Utf8Match matchUtf8(const std::string& bytes, std::size_t at);
