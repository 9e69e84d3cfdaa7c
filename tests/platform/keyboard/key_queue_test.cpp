// The wait for a queued key: it reads until a key has come, and input that
// ends before one raises InputEnded, keys still queued first.
#include "platform/keyboard/key_queue.h"

#include <gtest/gtest.h>

#include <string>

#include "state/program_error.h"

namespace {

// An input that gives one read's worth at a time: a text of keys, or "" for
// a read that brought nothing, or "end" for the input's end.
struct ScriptedReads {
    KeyQueue queue;
    std::deque<std::string> reads;
    int made = 0;
};

void readScripted(void* context) {
    auto& input = *static_cast<ScriptedReads*>(context);
    ++input.made;
    ASSERT_FALSE(input.reads.empty()) << "a read after the script";
    const std::string read = input.reads.front();
    input.reads.pop_front();
    if (read == "end") {
        input.queue.ended = true;
        return;
    }
    for (char key : read) input.queue.keys.push_back(Text(1, key));
}

TEST(KeyQueue, WaitReadsUntilAKeyHasComeOrTheInputEnds) {
    const struct {
        const char* name;
        std::deque<std::string> reads;
        std::size_t keys;  // queued when the wait returns
        bool ends;         // the wait raises InputEnded
        int made;          // the reads made
    } cases[] = {
        {"a key at the first read", {"y"}, 1, false, 1},
        {"reads that bring nothing", {"", "", "ab"}, 2, false, 3},
        {"the end before any key", {"", "end"}, 0, true, 2},
        {"keys and then the end", {"n", "end"}, 1, false, 1},
    };
    for (const auto& c : cases) {
        ScriptedReads input;
        input.reads = c.reads;
        if (c.ends) {
            EXPECT_THROW(waitForQueuedKey(input.queue, readScripted, &input), InputEnded) << c.name;
        } else {
            EXPECT_NO_THROW(waitForQueuedKey(input.queue, readScripted, &input)) << c.name;
        }
        EXPECT_EQ(input.queue.keys.size(), c.keys) << c.name;
        EXPECT_EQ(input.queue.endReported, c.ends) << c.name;
        EXPECT_EQ(input.made, c.made) << c.name;
    }
}

TEST(KeyQueue, KeysAlreadyQueuedNeedNoRead) {
    ScriptedReads input;
    input.queue.keys = {"x"};
    input.queue.ended = true;
    waitForQueuedKey(input.queue, readScripted, &input);
    EXPECT_EQ(input.made, 0);
    EXPECT_FALSE(input.queue.endReported);
}

}  // namespace
