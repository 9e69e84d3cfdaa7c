// The transcript of a screen written to a file or pipe.
#include "platform/streams/transcript_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/screen_chart.h"
#include "support/chart_request.h"
#include "support/scripted_console.h"
#include "support/string_output.h"

namespace {

class TranscriptTest : public testing::Test {
protected:
    void SetUp() override {
        transcript.buffer.flush = appendToString;
        transcript.buffer.context = &written;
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

struct ChartCase {
    ChartDate start;
    ChartDate birth;
    float days;
    CycleSelection selection;
};

// A chart's transcript with the rows left on the screen as its last page,
// and how the chart ended.
struct ChartRun {
    std::string text;
    std::string screen;
    bool broken = false;
};

// Ctrl+C at the given call of the keyboard's event look (0: never).
struct BreakAt {
    int calls = 0;
};

ChartRun runChart(const ChartCase& chart, bool reference, int breakAtCall = 0) {
    ChartRun run;
    ProgramState state;
    KeyScript script;
    attachKeyScript(state.console, script);
    typeKeys(script, "\n");
    BreakAt breakAt{breakAtCall};
    state.console.keyboard.context = &breakAt;
    state.console.keyboard.takeKey = [](void*, Text& key) {
        key = Text(1, '\r');
        return true;
    };
    state.console.keyboard.serviceEvents = [](void* context) {
        if (--static_cast<BreakAt*>(context)->calls == 0) throw BreakRequest{};
    };
    TranscriptDisplay transcript;
    transcript.buffer.flush = appendToString;
    transcript.buffer.context = &run.text;
    ReferenceTranscript cells;
    state.console.display = reference ? referenceDisplay(cells) : transcriptDisplay(transcript);
    setChartRequest(state, chart.start, chart.birth, chart.days, chart.selection);
    try {
        writeScreenChart(state);
    } catch (const BreakRequest&) {
        run.broken = true;
    }
    run.screen = screenText(state.console) + " at " + std::to_string(state.console.screen.row) + "," +
                 std::to_string(state.console.screen.column);
    if (reference) {
        writeReferencePage(cells, state.console.screen);
        run.text = cells.text;
    } else {
        endTranscript(transcript, state.console.screen);
    }
    return run;
}

std::string describe(const ChartCase& chart) {
    return "chart of " + std::to_string(chart.days) + " days from " + std::to_string(chart.start.month) + "/" +
           std::to_string(chart.start.day) + "/" + std::to_string(chart.start.year);
}

// Long charts through the fast paths (day lines composed in their rows or
// straight into the transcript, rows handed over with their facts, the ring
// of rows) against the same charts read cell by cell: the transcript, the
// screen they leave. The lengths put the end of a chart
// just before, at and after the end of a stretch of lines composed at once,
// and birthdays at their edges.
TEST(TranscriptOfCharts, LongChartsAreTheRowsAsTheirCellsShowThem) {
    std::vector<ChartCase> charts = {
        {{3, 5, 1989}, {1, 12, 1988}, 3000, CycleSelection::All},
        {{2, 27, 1900}, {2, 29, 1896}, 1500, CycleSelection::Physical},
        {{12, 30.5f, 1999}, {6, 15, 1950}, 800, CycleSelection::Sensitivity},
        {{1, 1, 1989}, {3, 5, 1989}, 400, CycleSelection::Intellectual},
        {{3, 5, 1989}, {1, 12, 1988}, 10, CycleSelection::All},
        {{11.6f, 1, 1990}, {1, 12, 1988}, 1000, CycleSelection::All},
        {{2, 27, 1896}, {2, 29, 1896}, 40000, CycleSelection::All},
        {{12, 1, -3}, {1, 12, 1988}, 3000, CycleSelection::Intellectual},
        {{1, 1, 47732}, {1, 1, 1800}, 2000, CycleSelection::All},  // counts across 2^24
        {{1, 1, 16776600}, {1, 1, 16776590}, 800, CycleSelection::All},
        {{3, 5, 1e30f}, {1, 12, 1988}, 400, CycleSelection::All},
    };
    // From the start of the chart's own stretch (the 16th line, when the
    // screen has filled), through a few lengths of it.
    for (float days = 30; days <= 1300; days += 1) {
        if (static_cast<int>(days) % 400 < 30 || static_cast<int>(days) % 400 > 390) {
            charts.push_back({{3, 5, 1989}, {5, 7, 1989}, days, CycleSelection::All});
        }
    }
    // Birthdays on every line of a stretch: the first lines after one and
    // around the end of a stretch.
    for (float start = 1; start <= 31; start += 1) {
        charts.push_back({{1, start, 1990}, {2, 15, 1970}, 900, CycleSelection::Physical});
    }
    for (const ChartCase& chart : charts) {
        const ChartRun fast = runChart(chart, false);
        const ChartRun reference = runChart(chart, true);
        EXPECT_GT(fast.text.size(), static_cast<std::size_t>(chart.days) * 20) << describe(chart);
        EXPECT_TRUE(fast.text == reference.text) << describe(chart);
        EXPECT_EQ(fast.screen, reference.screen) << describe(chart);
    }
}

// Ctrl+C at each look at the signals of a long chart: the transcript and
// the screen it leaves are the chart's rows up to that point, none lost and
// none twice, with the cursor on the blank row below them.
TEST(TranscriptOfCharts, ABreakLeavesTheRowsWrittenSoFar) {
    const ChartCase chart{{3, 5, 1989}, {1, 12, 1988}, 2500, CycleSelection::All};
    const std::string whole = runChart(chart, true).text;
    std::size_t lastSize = 0;
    for (int call = 1;; ++call) {
        const ChartRun broken = runChart(chart, false, call);
        if (!broken.broken) break;
        ASSERT_GE(broken.text.size(), 2u);
        ASSERT_EQ(broken.text.substr(broken.text.size() - 2), "\f\n") << "break at look " << call;
        const std::string rows = broken.text.substr(0, broken.text.size() - 2);
        EXPECT_EQ(rows, whole.substr(0, rows.size())) << "break at look " << call;
        EXPECT_GE(rows.size(), lastSize) << "break at look " << call;
        // Past the lines that fill the screen.
        if (call > 20) {
            EXPECT_NE(broken.screen.find(" at 24,1"), std::string::npos) << broken.screen;
        }
        lastSize = rows.size();
    }
    EXPECT_GT(lastSize, whole.size() * 9 / 10);
}

}  // namespace
