// The transcript of a screen written to a file or pipe.
#include "platform/transcript_display.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void collect(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

// The helpers play the console's part: they call the display's hook first and change the model
// after it, because the hook must still see the rows that are about to go.
class TranscriptTest : public testing::Test {
protected:
    void SetUp() override {
        transcript.sink = OutputSink{&written, collect};
        display = transcriptDisplay(transcript);
        for (ScreenRow& row : screen.cells) row.fill(BLANK);
    }
    void put(int row, const char* text) {
        for (std::size_t i = 0; i < std::strlen(text); ++i) {
            screen.cells[row - 1][i] = static_cast<std::uint8_t>(text[i]);
        }
    }
    // Rows 2 to 24 move up by one and row 24 turns blank. Row 25 stays where it is, outside the
    // scrolled region.
    void scroll() {
        display.rowsScrolling(display.context, screen);
        for (int row = 1; row < 24; ++row) screen.cells[row - 1] = screen.cells[row];
        screen.cells[23].fill(BLANK);
    }
    void clear() {
        display.screenClearing(display.context, screen);
        for (ScreenRow& row : screen.cells) row.fill(BLANK);
    }
    std::string written;
    TranscriptDisplay transcript;
    Display display;
    ScreenModel screen;
};

TEST_F(TranscriptTest, IsNotInteractive) { EXPECT_FALSE(display.interactive); }

TEST_F(TranscriptTest, ClearWritesTheRowsThenAFormFeedLine) {
    // Trailing blanks are dropped, the empty row 2 still gives its line end, and the blank rows
    // after row 3 give nothing.
    put(1, "first   ");
    put(3, "  \xc9\xcd\xbb");
    clear();
    display.present(display.context, screen);
    EXPECT_EQ(written, "first\n\n  ╔═╗\n\f\n");
}

TEST_F(TranscriptTest, AScrolledRowIsWrittenAsItLeaves) {
    put(1, "gone");
    put(2, "kept");
    scroll();
    flushTranscript(transcript);
    EXPECT_EQ(written, "gone\n");
    // By now "kept" has moved up to row 1, so the end writes it as the rest of the page, followed
    // by the form feed line.
    endTranscript(transcript, screen);
    EXPECT_EQ(written, "gone\nkept\n\f\n");
}

TEST_F(TranscriptTest, RowTwentyFiveIsPartOfThePage) {
    put(25, "bottom");
    endTranscript(transcript, screen);
    EXPECT_EQ(written, std::string(24, '\n') + "bottom\n\f\n");
}

TEST_F(TranscriptTest, ABlankScreenThatShowedNothingIsNoPage) {
    clear();
    endTranscript(transcript, screen);
    EXPECT_EQ(written, "");
}

TEST_F(TranscriptTest, BlankRowsThatScrolledOffStillEndWithAFormFeed) {
    // The scrolled blank row already counts as output, so the clear closes a page here, unlike in
    // the test above.
    scroll();
    clear();
    flushTranscript(transcript);
    EXPECT_EQ(written, "\n\f\n");
}

TEST_F(TranscriptTest, NothingGoesOutBeforeAPresentOrTheEnd) {
    put(1, "x");
    scroll();
    EXPECT_EQ(written, "");
    display.present(display.context, screen);
    EXPECT_EQ(written, "x\n");
}

}  // namespace
