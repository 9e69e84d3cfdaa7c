#include "console/output_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each call of the flush function, as the bytes it was handed.
struct Flushes {
    std::vector<std::string> calls;
    bool fail = false;
};
struct FlushFailed {};

void record(void* context, const char* data, std::size_t size) {
    Flushes& flushes = *static_cast<Flushes*>(context);
    flushes.calls.emplace_back(data, size);
    if (flushes.fail) throw FlushFailed{};
}

void writeInPlace(OutputBuffer& buffer, const char* text) {
    const std::size_t size = std::strlen(text);
    char* at = outputRoom(buffer, size);
    std::memcpy(at, text, size);
    outputWritten(buffer, at + size);
}

TEST(OutputBuffer, AFixedBufferFlushesWhenTheRoomAskedForDoesNotFit) {
    Flushes flushes;
    OutputBuffer buffer = makeOutputBuffer(8, false, record, &flushes);
    writeInPlace(buffer, "abc");
    writeInPlace(buffer, "defgh");  // exactly full
    EXPECT_TRUE(flushes.calls.empty());
    writeInPlace(buffer, "i");
    EXPECT_EQ(flushes.calls, (std::vector<std::string>{"abcdefgh"}));
    flushOutput(buffer);
    EXPECT_EQ(flushes.calls, (std::vector<std::string>{"abcdefgh", "i"}));
    flushOutput(buffer);  // nothing waits: no call
    EXPECT_EQ(flushes.calls.size(), 2u);
}

// Appended bytes are handed on whole: a piece that does not fit beside what
// waits goes after it, and one as large as the buffer goes by itself.
TEST(OutputBuffer, AppendingKeepsPiecesWholeAndInOrder) {
    const struct {
        std::vector<std::string> pieces;
        std::vector<std::string> flushed;  // after a final flush
    } cases[] = {
        {{"ab", "cd"}, {"abcd"}},
        {{"abcde", "fgh"}, {"abcdefgh"}},
        {{"abcde", "fghi"}, {"abcde", "fghi"}},
        {{"ab", "cdefghijkl", "m"}, {"ab", "cdefghijkl", "m"}},
        {{"abcdefgh", "i"}, {"abcdefgh", "i"}},
        {{"abcdefg", "", "h"}, {"abcdefgh"}},
        {{"", ""}, {}},
    };
    for (const auto& c : cases) {
        Flushes flushes;
        OutputBuffer buffer = makeOutputBuffer(8, false, record, &flushes);
        std::string all;
        for (const std::string& piece : c.pieces) {
            appendOutput(buffer, piece);
            all += piece;
        }
        flushOutput(buffer);
        EXPECT_EQ(flushes.calls, c.flushed) << all;
    }
}

TEST(OutputBuffer, AGrowingBufferKeepsEverythingUntilFlushed) {
    Flushes flushes;
    OutputBuffer buffer = makeOutputBuffer(4, true, record, &flushes);
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        const std::string piece(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26));
        if (i % 2 == 0) {
            appendOutput(buffer, piece);
        } else {
            writeInPlace(buffer, piece.c_str());
        }
        expected += piece;
    }
    EXPECT_TRUE(flushes.calls.empty());
    EXPECT_GE(buffer.capacity, expected.size());
    flushOutput(buffer);
    EXPECT_EQ(flushes.calls, std::vector<std::string>{expected});
}

// A fixed buffer asked for more room than it has grows rather than writing
// past its end.
TEST(OutputBuffer, AFixedBufferGrowsForRoomLargerThanItself) {
    Flushes flushes;
    OutputBuffer buffer = makeOutputBuffer(4, false, record, &flushes);
    writeInPlace(buffer, "ab");
    writeInPlace(buffer, "cdefghij");
    EXPECT_EQ(flushes.calls, std::vector<std::string>{"ab"});
    EXPECT_GE(buffer.capacity, 8u);
    flushOutput(buffer);
    EXPECT_EQ(flushes.calls, (std::vector<std::string>{"ab", "cdefghij"}));
}

TEST(OutputBuffer, AFailedFlushLeavesNothingToWriteAgain) {
    Flushes flushes;
    flushes.fail = true;
    OutputBuffer buffer = makeOutputBuffer(8, false, record, &flushes);
    appendOutput(buffer, "abc");
    EXPECT_THROW(flushOutput(buffer), FlushFailed);
    EXPECT_EQ(buffer.size, 0u);
    flushes.fail = false;
    appendOutput(buffer, "d");
    flushOutput(buffer);
    EXPECT_EQ(flushes.calls, (std::vector<std::string>{"abc", "d"}));
}

TEST(OutputBuffer, FlushingPastABound) {
    Flushes flushes;
    OutputBuffer buffer = makeOutputBuffer(16, false, record, &flushes);
    appendOutput(buffer, "abcd");
    flushOutputPast(buffer, 4);
    EXPECT_TRUE(flushes.calls.empty());
    appendOutput(buffer, "e");
    flushOutputPast(buffer, 4);
    EXPECT_EQ(flushes.calls, std::vector<std::string>{"abcde"});
}

TEST(OutputBuffer, WithoutAFlushFunctionTheBytesAreDropped) {
    OutputBuffer buffer = makeOutputBuffer(4, false, nullptr, nullptr);
    appendOutput(buffer, "abc");
    appendOutput(buffer, "defghi");
    writeInPlace(buffer, "jkl");
    flushOutput(buffer);
    EXPECT_EQ(buffer.size, 0u);
}

}  // namespace
