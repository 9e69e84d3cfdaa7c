// The transcript of a screen written to a file or pipe.
#include "platform/streams/transcript_display.h"

#include <gtest/gtest.h>

#include <cstring>

#include "chart/screen_chart.h"
#include "support/chart_request.h"
#include "support/scripted_console.h"

namespace {

void collect(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
}

class TranscriptTest : public testing::Test {
protected:
    void SetUp() override {
        transcript.sink = OutputSink{&written, collect};
        display = transcriptDisplay(transcript);
        blankScreenModel(screen);
    }
    void put(int row, const char* text) {
        writeScreenCells(screen, row, 1, reinterpret_cast<const std::uint8_t*>(text),
                         static_cast<int>(std::strlen(text)));
    }
    void scroll() {
        display.rowsScrolling(display.context, screen);
        scrollScreenModel(screen);
    }
    void clear() {
        display.screenClearing(display.context, screen);
        blankScreenModel(screen);
    }
    std::string written;
    TranscriptDisplay transcript;
    Display display;
    ScreenModel screen;
};

TEST_F(TranscriptTest, IsNotInteractive) { EXPECT_FALSE(display.interactive); }

TEST_F(TranscriptTest, ClearWritesTheRowsThenAFormFeedLine) {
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

// The transcript as the cells alone give it, without the rows' facts: every
// row read cell by cell as it leaves and at each clear and the end.
struct ReferenceTranscript {
    std::string text;
    bool pageStarted = false;
};

void writeReferencePage(ReferenceTranscript& reference, const ScreenModel& screen) {
    int lastRow = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if (!transcriptLine(rowCells(screen, row)).empty()) lastRow = row;
    }
    if (lastRow == 0 && !reference.pageStarted) return;
    for (int row = 1; row <= lastRow; ++row) reference.text += transcriptLine(rowCells(screen, row)) + "\n";
    reference.text += "\f\n";
    reference.pageStarted = false;
}

Display referenceDisplay(ReferenceTranscript& reference) {
    return Display{
        .context = &reference,
        .rowsScrolling =
            [](void* context, const ScreenModel& screen) {
                auto& r = *static_cast<ReferenceTranscript*>(context);
                r.text += transcriptLine(rowCells(screen, 1)) + "\n";
                r.pageStarted = true;
            },
        .screenClearing =
            [](void* context, const ScreenModel& screen) {
                writeReferencePage(*static_cast<ReferenceTranscript*>(context), screen);
            },
        .interactive = false,
    };
}

// Long charts through the fast paths (day lines composed in their rows, rows
// handed over with their facts, the ring of rows) against the same charts
// read cell by cell.
TEST(TranscriptOfCharts, LongChartsAreTheRowsAsTheirCellsShowThem) {
    const struct {
        ChartDate start;
        ChartDate birth;
        float days;
        CycleSelection selection;
    } charts[] = {
        {{3, 5, 1989}, {1, 12, 1988}, 3000, CycleSelection::All},
        {{2, 27, 1900}, {2, 29, 1896}, 1500, CycleSelection::Physical},
        {{12, 30.5f, 1999}, {6, 15, 1950}, 800, CycleSelection::Sensitivity},
        {{1, 1, 1989}, {3, 5, 1989}, 400, CycleSelection::Intellectual},
    };
    for (const auto& chart : charts) {
        std::string fast;
        ReferenceTranscript reference;
        for (int run = 0; run < 2; ++run) {
            ProgramState state;
            KeyScript script;
            attachKeyScript(state.console, script);
            typeKeys(script, "\n");
            TranscriptDisplay transcript;
            transcript.sink = OutputSink{&fast, collect};
            state.console.display = run == 0 ? transcriptDisplay(transcript) : referenceDisplay(reference);
            setChartRequest(state, chart.start, chart.birth, chart.days, chart.selection);
            writeScreenChart(state);
            if (run == 0) {
                endTranscript(transcript, state.console.screen);
            } else {
                writeReferencePage(reference, state.console.screen);
            }
        }
        EXPECT_GT(fast.size(), static_cast<std::size_t>(chart.days) * 20);
        EXPECT_TRUE(fast == reference.text) << "chart of " << chart.days << " days from " << chart.start.month << "/"
                                            << chart.start.day << "/" << chart.start.year;
    }
}

}  // namespace
