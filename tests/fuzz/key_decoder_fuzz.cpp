// Fuzzes the decoder of typed bytes: every UTF-8 sequence it accepts is the
// shortest form of a code point that is no surrogate and at most U+10FFFF;
// every key is one character code or code 0 and a scan code; bytes split
// over reads in any way give the same characters; nothing pending grows
// beyond what came.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/keyboard/key_decoder.h"
#include "platform/terminal/cp437_table.h"

namespace {

void checkUtf8(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) continue;
        Utf8Match found = matchUtf8(bytes, at);
        if (found.kind == Utf8Match::NEED_MORE) {
            if (bytes.size() - at >= 4) std::abort();  // four bytes always decide
            continue;
        }
        if (found.length < 1 || found.length > 4 || at + found.length > bytes.size()) std::abort();
        if (found.kind != Utf8Match::CHARACTER) continue;
        const char32_t codePoint = found.codePoint;
        if (codePoint < 0x80 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) std::abort();
        std::string shortest;
        appendUtf8(shortest, codePoint);
        if (bytes.compare(at, found.length, shortest) != 0) std::abort();
    }
}

std::deque<Text> decodeInPieces(const std::string& bytes, std::size_t piece) {
    KeyDecoder decoder;
    decoder.terminalKeys = {{"\x1b[[A", 59}, {"\x1bOd", 115}};
    std::deque<Text> keys;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t size = bytes.size() - at < piece ? bytes.size() - at : piece;
        decodeKeyBytes(decoder, bytes.data() + at, size, keys);
        if (decoder.pending.size() > bytes.size()) std::abort();
    }
    return keys;
}

// Malformed bytes cut by the end of a read give an invalid key at once, not
// after the next read: a run of invalid keys may be split differently.
std::deque<Text> withInvalidRunsJoined(const std::deque<Text>& keys) {
    std::deque<Text> joined;
    for (const Text& key : keys) {
        if (key == invalidKey() && !joined.empty() && joined.back() == invalidKey()) continue;
        joined.push_back(key);
    }
    return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // A typed burst is short: what one read of a terminal gives at most.
    if (size > 1025) return 0;
    const std::size_t piece = 1 + data[0] % 8;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    checkUtf8(bytes);
    const std::deque<Text> whole = decodeInPieces(bytes, bytes.size() + 1);
    for (const Text& key : whole) {
        if (key.size() == 1) continue;
        if (key.size() != 2 || key[0] != '\0') std::abort();
    }
    // Escape sequences are cut by where a read ends only when they wait for
    // the time-out; without an Esc the pieces must not matter.
    if (bytes.find('\x1b') == std::string::npos &&
        withInvalidRunsJoined(decodeInPieces(bytes, piece)) != withInvalidRunsJoined(whole)) {
        std::abort();
    }
    return 0;
}
