// The keyboard of redirected input, fed through a pipe.
#include "platform/keyboard/stream_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "state/program_error.h"

namespace {

// An extended key is two bytes, NUL and the code. The braces keep the NUL as the first byte, where
// a text made from a literal would end before it.
Text scan(int code) { return Text{'\0', static_cast<char>(code)}; }

TEST(StreamKeyParser, BytesBecomeKeys) {
    // The row with the length 5 reads in pairs after each NUL: NUL and ; give scan(59), x is
    // itself, NUL NUL gives scan(0). In the last row the LF is the second half of such a pair, so
    // it stays code 10 and the Enter rule does not apply.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Text> keys;
    } cases[] = {
        {"bytes are their codes", "a \x1b\x03\xc9", {"a", " ", "\x1b", "\x03", "\xc9"}},
        {"LF is Enter", "y\n", {"y", "\r"}},
        {"CR LF is one Enter", "y\r\nn", {"y", "\r", "n"}},
        {"CR alone is Enter", "\r\r", {"\r", "\r"}},
        {"LF LF are two", "\n\n", {"\r", "\r"}},
        {"NUL and a byte are an extended key", std::string("\0;x\0\0", 5), {scan(59), "x", scan(0)}},
        {"NUL then LF is not an Enter", std::string("\0\n", 2), {scan(10)}},
    };
    for (const auto& c : cases) {
        // A new parser for each row, since it remembers a CR or NUL that ended the bytes before.
        StreamKeyParser parser;
        std::deque<Text> keys;
        parseStreamBytes(parser, c.bytes.data(), c.bytes.size(), keys);
        EXPECT_EQ(std::vector<Text>(keys.begin(), keys.end()), c.keys) << c.name;
    }
}

TEST(StreamKeyParser, CrLfAndNulSplitAcrossReads) {
    StreamKeyParser parser;
    std::deque<Text> keys;
    // What was seen last has to survive between the calls: the LF after the CR adds no second
    // Enter, and the H after the NUL is code 72 and not a letter.
    parseStreamBytes(parser, "\r", 1, keys);
    parseStreamBytes(parser, "\n", 1, keys);
    parseStreamBytes(parser, "\0", 1, keys);
    parseStreamBytes(parser, "H", 1, keys);
    EXPECT_EQ(std::vector<Text>(keys.begin(), keys.end()), (std::vector<Text>{"\r", scan(72)}));
}

// The keyboard works on the fixture's own stream, so a test can look at stream.input after a wait.
// The test holds both ends of the pipe.
class StreamKeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fds), 0);
        stream.inputFd = fds[0];
        keyboard = streamKeyboard(stream);
    }
    void TearDown() override {
        close(fds[0]);
        // endInput sets the write end to -1; closing the old number again could hit a descriptor
        // that was opened since.
        if (fds[1] >= 0) close(fds[1]);
    }
    void send(const std::string& bytes) { ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void endInput() {
        // With the only write end closed, a read of the empty pipe returns 0, which is the end of
        // the input, instead of blocking.
        close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
    StreamKeyboard stream;
    Keyboard keyboard;
};

TEST_F(StreamKeyboardTest, TakeKeyNeverWaits) {
    Text key;
    // The pipe is open but empty, so a blocking read here would hang the test.
    EXPECT_FALSE(keyboard.takeKey(keyboard.context, key));
    send("n");
    keyboard.waitForKey(keyboard.context);
    ASSERT_TRUE(keyboard.takeKey(keyboard.context, key));
    EXPECT_EQ(key, "n");
    EXPECT_FALSE(keyboard.takeKey(keyboard.context, key));
}

TEST_F(StreamKeyboardTest, KeysBeforeTheEndAreTakenThenTheWaitEnds) {
    send(" y");
    endInput();
    Text key;
    keyboard.waitForKey(keyboard.context);
    ASSERT_TRUE(keyboard.takeKey(keyboard.context, key));
    EXPECT_EQ(key, " ");
    // The writer has closed by now, but the y has not been taken yet, so this wait must return and
    // not throw.
    keyboard.waitForKey(keyboard.context);
    ASSERT_TRUE(keyboard.takeKey(keyboard.context, key));
    EXPECT_EQ(key, "y");
    EXPECT_FALSE(stream.input.endReported);
    EXPECT_THROW(keyboard.waitForKey(keyboard.context), InputEnded);
    EXPECT_TRUE(stream.input.endReported);
    // Asked again, it does not hang either.
    EXPECT_THROW(keyboard.waitForKey(keyboard.context), InputEnded);
}

TEST_F(StreamKeyboardTest, EmptyInputEndsAtTheFirstWait) {
    endInput();
    EXPECT_THROW(keyboard.waitForKey(keyboard.context), InputEnded);
}

TEST_F(StreamKeyboardTest, DiscardKeepsScriptedKeys) {
    send("ab");
    keyboard.waitForKey(keyboard.context);
    // The same call empties the terminal keyboard. Redirected input is no typing ahead, so its
    // bytes must stay for the program that reads them.
    keyboard.discardTypedKeys(keyboard.context, 1);
    Text key;
    ASSERT_TRUE(keyboard.takeKey(keyboard.context, key));
    EXPECT_EQ(key, "a");
}

}  // namespace
