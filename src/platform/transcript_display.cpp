// The transcript display.
#include "platform/transcript_display.h"

#include "platform/cp437_table.h"

namespace {

void appendRow(TranscriptDisplay& transcript, const ScreenRow& row) {
    transcript.buffer += transcriptLine(row);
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
    int length = SCREEN_COLUMNS;
    while (length > 0 && row[length - 1] == BLANK) --length;
    std::string line;
    for (int column = 0; column < length; ++column) appendCp437Glyph(line, row[column], true);
    return line;
}

Display transcriptDisplay(TranscriptDisplay& transcript) {
    Display display;
    display.context = &transcript;
    display.rowsScrolling = transcriptRowsScrolling;
    display.screenClearing = transcriptScreenClearing;
    display.present = transcriptPresent;
    display.bell = nullptr;
    display.interactive = false;
    return display;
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
