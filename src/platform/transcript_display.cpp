// The transcript display.
#include "platform/transcript_display.h"

#include "platform/cp437_table.h"

namespace {

// The row as UTF-8, trailing blanks cut, added to out. Codes 32 to 126 are
// the same characters in code page 437 and in ASCII.
void appendTranscriptLine(std::string& out, const ScreenRow& row) {
    int length = SCREEN_COLUMNS;
    while (length > 0 && row[length - 1] == BLANK) --length;
    // Most rows are plain ASCII: one test over the row (which the compiler
    // can do many cells at a time), then one append.
    unsigned notAscii = 0;
    for (int c = 0; c < SCREEN_COLUMNS; ++c) notAscii |= static_cast<unsigned>(static_cast<std::uint8_t>(row[c] - 32) >= 95);
    if (notAscii == 0) {
        out.append(reinterpret_cast<const char*>(row.data()), static_cast<std::size_t>(length));
        return;
    }
    int column = 0;
    while (column < length) {
        int runEnd = column;
        while (runEnd < length && row[runEnd] >= 32 && row[runEnd] < 127) ++runEnd;
        out.append(reinterpret_cast<const char*>(row.data()) + column, static_cast<std::size_t>(runEnd - column));
        if (runEnd < length) appendCp437Glyph(out, row[runEnd++], true);
        column = runEnd;
    }
}

void appendRow(TranscriptDisplay& transcript, const ScreenRow& row) {
    appendTranscriptLine(transcript.buffer, row);
    transcript.buffer += '\n';
}

void writePage(TranscriptDisplay& transcript, const ScreenModel& screen) {
    int lastRow = 0;
    for (int row = SCREEN_ROWS; row >= 1 && lastRow == 0; --row) {
        if (!transcriptLine(screen.cells[row - 1]).empty()) lastRow = row;
    }
    if (lastRow == 0 && !transcript.pageStarted) return;
    for (int row = 1; row <= lastRow; ++row) appendRow(transcript, screen.cells[row - 1]);
    transcript.buffer += "\f\n";
    transcript.pageStarted = false;
}

void boundBuffer(TranscriptDisplay& transcript) {
    if (transcript.buffer.size() > transcript.bufferBound) flushTranscript(transcript);
}

void transcriptRowsScrolling(void* context, const ScreenModel& screen) {
    auto& transcript = *static_cast<TranscriptDisplay*>(context);
    appendRow(transcript, screen.cells[0]);
    transcript.pageStarted = true;
    boundBuffer(transcript);
}

void transcriptScreenClearing(void* context, const ScreenModel& screen) {
    auto& transcript = *static_cast<TranscriptDisplay*>(context);
    writePage(transcript, screen);
    boundBuffer(transcript);
}

void transcriptPresent(void* context, const ScreenModel&) {
    flushTranscript(*static_cast<TranscriptDisplay*>(context));
}

}  // namespace

std::string transcriptLine(const ScreenRow& row) {
    std::string line;
    appendTranscriptLine(line, row);
    return line;
}

Display transcriptDisplay(TranscriptDisplay& transcript) {
    return Display{
        .context = &transcript,
        .rowsScrolling = transcriptRowsScrolling,
        .screenClearing = transcriptScreenClearing,
        .present = transcriptPresent,
        .bell = nullptr,
        .interactive = false,
    };
}

void endTranscript(TranscriptDisplay& transcript, const ScreenModel& screen) {
    writePage(transcript, screen);
    flushTranscript(transcript);
}

void flushTranscript(TranscriptDisplay& transcript) {
    if (transcript.buffer.empty()) return;
    if (transcript.sink.write != nullptr) {
        transcript.sink.write(transcript.sink.context, transcript.buffer.data(), transcript.buffer.size());
    }
    transcript.buffer.clear();
}
