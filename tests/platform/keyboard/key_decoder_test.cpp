// The key decoder: bytes a terminal sends, and the key texts they become.
#include "platform/keyboard/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

#include "support/made_locale.h"

namespace {

// A key with one byte of text. Codes above 127 wrap in a signed char but keep their bits: 201 is
// the byte C9.
Text key(int code) { return Text(1, static_cast<char>(code)); }
Text scan(int code) { return scanCodeKey(code); }

// A description like that of a terminal whose keys differ from xterm's.
std::vector<KeySequence> unusualTerminalKeys() {
    // Each pair gives the bytes of a key and its scan code. "$" does not end a CSI sequence by the
    // standard syntax, so "\x1b[7$" can be completed only through this table.
    return {{"\x1b[[A", 59}, {"\x1bOd", 115}, {"\x1b[7$", 117}, {"\x1b[1~", 71}};
}

// The rows are filled by position, so the two flags stay last, where their defaults let most rows
// leave them out. A row that needs utf8 off has to spell out withTerminalKeys as well. bytes is a
// std::string so that it can hold a NUL.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<Text> keys;
    bool withTerminalKeys = false;
    bool utf8 = true;
};

// Runs one row through a fresh decoder, so no pending bytes carry over from the row before.
std::vector<Text> decodeAll(const DecodeCase& c) {
    KeyDecoder decoder;
    decoder.utf8 = c.utf8;
    if (c.withTerminalKeys) decoder.terminalKeys = unusualTerminalKeys();
    std::deque<Text> keys;
    decodeKeyBytes(decoder, c.bytes.data(), c.bytes.size(), keys);
    // This plays the part of the wait without any real delay. A pending "\x1b" becomes the Esc key
    // here, while the unfinished "\x1b[1;" is dropped and gives no key.
    if (keyDecoderNeedsTimeout(decoder)) expireKeyBytes(decoder, keys);
    return std::vector<Text>(keys.begin(), keys.end());
}

TEST(KeyDecoder, DecodesTheKeysOfTheTable) {
    // The cases without UTF-8 are read in the C locale, whichever an earlier
    // test left (opening libcups chooses the user's).
    std::setlocale(LC_CTYPE, "C");
    // Some strings are split because a hex escape takes in all hex digits after it: in "\x1ba" the
    // letter would become part of the escape. The NUL row gives its length because a plain C
    // string would end at the NUL. In the CSI rows the second parameter is the modifier, 5 for
    // Ctrl and 2 for Shift, so "\x1b[1;5D" is Ctrl+Left, scan code 115.
    const std::vector<DecodeCase> cases = {
        {"plain letters", "aZ ", {key('a'), key('Z'), key(' ')}},
        {"enter CR", "\r", {key(13)}},
        {"enter LF", "\n", {key(13)}},
        {"backspace DEL", "\x7f", {key(8)}},
        {"backspace BS", "\b", {key(8)}},
        {"tab and Ctrl+C pass", "\t\x03", {key(9), key(3)}},
        {"NUL dropped", std::string("a\0b", 3), {key('a'), key('b')}},
        {"lone Esc after the wait", "\x1b", {key(27)}},
        {"Esc Esc", "\x1b\x1b", {key(27), key(27)}},
        {"Esc then Enter", "\x1b\r", {key(27), key(13)}},
        {"F1..F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {scan(59), scan(60), scan(61), scan(62)}},
        {"F5..F10",
         "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {scan(63), scan(64), scan(65), scan(66), scan(67), scan(68)}},
        {"F1 as CSI 11~", "\x1b[11~", {scan(59)}},
        {"F11 F12", "\x1b[23~\x1b[24~", {scan(133), scan(134)}},
        {"cursor keys CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {scan(72), scan(80), scan(77), scan(75)}},
        {"cursor keys SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {scan(72), scan(80), scan(77), scan(75)}},
        {"home end",
         "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~",
         {scan(71), scan(79), scan(71), scan(79), scan(71), scan(79)}},
        {"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {scan(82), scan(83), scan(73), scan(81)}},
        {"ctrl left right", "\x1b[1;5D\x1b[1;5C", {scan(115), scan(116)}},
        {"ctrl end home", "\x1b[1;5F\x1b[1;5H\x1b[4;5~", {scan(117), scan(119), scan(117)}},
        {"shift arrow is the arrow", "\x1b[1;2A", {scan(72)}},
        {"shift F1", "\x1b[1;2P", {scan(84)}},
        {"alt letters",
         "\x1bq\x1bp\x1b"
         "a\x1bl\x1bz\x1bm",
         {scan(16), scan(25), scan(30), scan(38), scan(44), scan(50)}},
        {"alt upper case letter", "\x1bQ", {scan(16)}},
        {"Esc O alone is Alt+O", "\x1bO", {scan(24)}},
        {"keypad enter in keypad mode", "\x1bOM", {key(13)}},
        {"unknown CSI swallowed", "\x1b[99~x", {key('x')}},
        {"mouse report swallowed", "\x1b[<0;10;5Mx", {key('x')}},
        {"focus report swallowed", "\x1b[Ix", {key('x')}},
        {"unfinished CSI dropped after the wait", "\x1b[1;", {}},
        {"UTF-8 box character", "\xe2\x95\x94\xe2\x95\x90", {key(201), key(205)}},
        {"UTF-8 umlaut", "\xc3\xbc", {key(129)}},
        {"euro sign has no cp437 form",
         "\xe2\x82\xac"
         "a",
         {invalidKey(), key('a')}},
        {"emoji has no cp437 form", "\xf0\x9f\x98\x80", {invalidKey()}},
        {"CJK has no cp437 form", "\xe4\xb8\xad", {invalidKey()}},
        {"broken UTF-8",
         "\xc3"
         "a\x80"
         "b",
         {invalidKey(), key('a'), invalidKey(), key('b')}},
        {"overlong slash, two bytes",
         "\xc0\xaf"
         "a",
         {invalidKey(), key('a')}},
        {"overlong slash, three bytes",
         "\xe0\x80\xaf"
         "a",
         {invalidKey(), key('a')}},
        {"overlong, four bytes", "\xf0\x80\x80\xaf", {invalidKey()}},
        {"encoded surrogate",
         "\xed\xa0\x80"
         "a",
         {invalidKey(), key('a')}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {invalidKey()}},
        {"lead byte F5 and up", "\xf5\x80\x80\x80\xff", {invalidKey(), invalidKey()}},
        {"stray continuations",
         "\x80\xbf"
         "a\xbf",
         {invalidKey(), key('a'), invalidKey()}},
        {"cut short by a valid one", "\xe2\x95\xe2\x95\x94", {invalidKey(), key(201)}},
        {"largest valid code points", "\xed\x9f\xbf\xf4\x8f\xbf\xbf", {invalidKey(), invalidKey()}},
        {"C locale: each byte one key", "\xc3\xbc", {invalidKey(), invalidKey()}, false, false},
        {"terminfo F1 of the Linux console", "\x1b[[A", {scan(59)}, true},
        {"Linux console F1 without terminfo", "\x1b[[A", {scan(59)}},
        {"terminfo Ctrl+Left", "\x1bOd", {scan(115)}, true},
        {"terminfo Ctrl+End", "\x1b[7$", {scan(117)}, true},
        {"terminfo wins over the CSI form", "\x1b[1~", {scan(71)}, true},
    };
    for (const DecodeCase& c : cases) {
        // Comparing the whole list also catches surplus keys, such as leftover letters of a
        // sequence that should have been swallowed.
        EXPECT_EQ(decodeAll(c), c.keys) << c.name;
    }
}

// Every accepted sequence is the shortest form of a code point that is no
// surrogate and not above U+10FFFF; the boundaries of each form.
TEST(KeyDecoder, Utf8BoundariesOfEachForm) {
    // The code point is compared for CHARACTER alone; in the other rows its 0 is a filler.
    struct Case {
        std::string bytes;
        Utf8Match::Kind kind;
        char32_t codePoint;
    };
    // The rows stand in pairs on both sides of a boundary. E0 A0 80 carries the bits 0, 20 and 0
    // (hex), which make 0x800, the first code point that needs three bytes. E0 9F BF would make
    // 0x7FF, which fits in two bytes, so it is overlong. ED BF BF would be the surrogate 0xDFFF,
    // and F4 90 80 80 would be 0x110000, just past the end of Unicode.
    const std::vector<Case> cases = {
        {"\xc2\x80", Utf8Match::CHARACTER, 0x80},
        {"\xdf\xbf", Utf8Match::CHARACTER, 0x7FF},
        {"\xc1\xbf", Utf8Match::INVALID, 0},
        {"\xe0\xa0\x80", Utf8Match::CHARACTER, 0x800},
        {"\xe0\x9f\xbf", Utf8Match::INVALID, 0},
        {"\xed\x9f\xbf", Utf8Match::CHARACTER, 0xD7FF},
        {"\xed\xbf\xbf", Utf8Match::INVALID, 0},
        {"\xee\x80\x80", Utf8Match::CHARACTER, 0xE000},
        {"\xef\xbf\xbf", Utf8Match::CHARACTER, 0xFFFF},
        {"\xf0\x90\x80\x80", Utf8Match::CHARACTER, 0x10000},
        {"\xf0\x8f\xbf\xbf", Utf8Match::INVALID, 0},
        {"\xf4\x8f\xbf\xbf", Utf8Match::CHARACTER, 0x10FFFF},
        {"\xf4\x90\x80\x80", Utf8Match::INVALID, 0},
        {"\xe2\x95", Utf8Match::NEED_MORE, 0},
    };
    for (const Case& c : cases) {
        Utf8Match found = matchUtf8(c.bytes, 0);
        EXPECT_EQ(found.kind, c.kind) << testing::PrintToString(c.bytes);
        if (c.kind == Utf8Match::CHARACTER) {
            EXPECT_EQ(found.codePoint, c.codePoint);
            EXPECT_EQ(found.length, c.bytes.size());
        }
        if (c.kind == Utf8Match::INVALID) {
            // The length tells how many bytes the invalid match uses up. If it covered just the
            // lead byte of E0 9F BF, the two continuation bytes would be matched again and give
            // invalid keys of their own.
            EXPECT_EQ(found.length, c.bytes.size()) << "one invalid key";
        }
    }
}

// In a locale of another character set the typed bytes are read in it: an
// e with acute accent in ISO 8859-15 is one byte, and one key; its byte BD is
// the oe ligature, which code page 437 lacks (in ISO 8859-1 it would be 1/2).
TEST(KeyDecoder, TypedBytesInTheLocalesCharacterSet) {
    // The keys are declared outside the block so that they outlive the locale object and can be
    // compared after it is gone.
    std::deque<Text> keys;
    {
        const MadeLocale locale("en_US", "ISO-8859-15");
        ASSERT_FALSE(locale.folder.empty());
        // A machine that cannot make the locale skips the test, but a missing folder, or a locale
        // that was made and could not be switched to, is a failure.
        if (!locale.made) {
            GTEST_SKIP() << "localedef cannot make an ISO 8859-15 locale here (the locales package is missing)";
        }
        ASSERT_TRUE(locale.switched);
        KeyDecoder decoder;
        // With utf8 off the bytes are read in the character set of the locale. As UTF-8, E9 would
        // be a lead byte without its continuation.
        decoder.utf8 = false;
        // The length counts the four bytes without the closing NUL. E9 becomes 130 and FC becomes
        // 129, their places in code page 437, BD has no place there, and "a" stays as it is.
        decodeKeyBytes(decoder,
                       "\xe9\xfc\xbd"
                       "a",
                       4, keys);
    }
    EXPECT_EQ(std::vector<Text>(keys.begin(), keys.end()),
              (std::vector<Text>{key(130), key(129), invalidKey(), key('a')}));
}

// The six bytes come in six calls, so the decoder has to keep the start of the sequence between
// them. If it settled each call by itself, the result would be Esc and five letters and signs
// instead of one Ctrl+Left.
TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
    KeyDecoder decoder;
    std::deque<Text> keys;
    for (char byte : std::string("\x1b[1;5D")) {
        decodeKeyBytes(decoder, &byte, 1, keys);
    }
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], scan(115));
    EXPECT_FALSE(keyDecoderNeedsTimeout(decoder));
}

// A lone Esc byte is either the Esc key or the start of a sequence, and only time can tell them
// apart. Until the timeout it stays in the decoder and is not queued.
TEST(KeyDecoder, PendingEscNeedsTheTimeoutAndNothingElseDoes) {
    KeyDecoder decoder;
    std::deque<Text> keys;
    decodeKeyBytes(decoder, "\x1b", 1, keys);
    EXPECT_TRUE(keyDecoderNeedsTimeout(decoder));
    EXPECT_TRUE(keys.empty());
    // The rest arrives before the bytes are expired, so it joins the held Esc to form the Up key.
    decodeKeyBytes(decoder, "[A", 2, keys);
    EXPECT_FALSE(keyDecoderNeedsTimeout(decoder));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], scan(72));

    // Half a UTF-8 character waits for its rest without a timeout.
    keys.clear();
    // Such a half can never be a key by itself, so there is nothing for a timeout to decide. With
    // the byte 91 it becomes U+2551, the double vertical line, which is 186 in code page 437.
    decodeKeyBytes(decoder, "\xe2\x95", 2, keys);
    EXPECT_FALSE(keyDecoderNeedsTimeout(decoder));
    decodeKeyBytes(decoder, "\x91", 1, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], key(186));
}

// "\x1b[7" is a prefix of a table entry, so it must neither be dropped nor give a key before "$"
// completes it to Ctrl+End.
TEST(KeyDecoder, TerminfoPrefixWaitsForTheRest) {
    KeyDecoder decoder;
    decoder.terminalKeys = unusualTerminalKeys();
    std::deque<Text> keys;
    decodeKeyBytes(decoder, "\x1b[7", 3, keys);
    EXPECT_TRUE(keys.empty());
    decodeKeyBytes(decoder, "$", 1, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], scan(117));
}

}  // namespace
