// The transcript display.
#include "platform/transcript_display.h"

#include "platform/cp437_table.h"

namespace {

// Cells 0..length-1 of a row as UTF-8, added to out. Codes 32 to 126 are the
// same characters in code page 437 and in ASCII.
void appendCells(std::string& out, const ScreenRow& row, int length, bool ascii) {
    const char* cells = reinterpret_cast<const char*>(row.data());
    // The flag must hold for each of the first length cells: they go out as raw bytes, and a code
    // above 127 would break the UTF-8.
    if (ascii) {
        out.append(cells, static_cast<std::size_t>(length));
        return;
    }
    int column = 0;
    // Each pass copies a run of ASCII cells, then converts the one cell that ended it. Codes 65,
    // 66, 200, 67 give "AB" and the glyph of 200, then "C". The run may be empty, but the pass
    // still moves on by a cell.
    while (column < length) {
        int runEnd = column;
        while (runEnd < length && row[runEnd] >= 32 && row[runEnd] < 127) ++runEnd;
        out.append(cells + column, static_cast<std::size_t>(runEnd - column));
        if (runEnd < length) appendCp437Glyph(out, row[runEnd++], true);
        column = runEnd;
    }
}

// The length of the row with its trailing blanks cut, looking only at the
// cells that the row's facts leave open.
int cutLength(const ScreenRow& row, int length) {
    while (length > 0 && row[length - 1] == BLANK) --length;
    return length;
}

void appendRow(TranscriptDisplay& transcript, const ScreenModel& screen, int row) {
    const ScreenRow& cells = rowCells(screen, row);
    const RowFacts& facts = rowFacts(screen, row);
    // The length from the facts is only an upper limit, so cells past it must be blank or they
    // would be lost.
    appendCells(transcript.buffer, cells, cutLength(cells, facts.length), facts.ascii);
    transcript.buffer += '\n';
}

void writePage(TranscriptDisplay& transcript, const ScreenModel& screen) {
    int lastRow = 0;
    for (int row = SCREEN_ROWS; row >= 1 && lastRow == 0; --row) {
        if (cutLength(rowCells(screen, row), rowFacts(screen, row).length) > 0) lastRow = row;
    }
    // With rows already scrolled off, a blank screen still gets its form feed, which ends their
    // page.
    if (lastRow == 0 && !transcript.pageStarted) return;
    for (int row = 1; row <= lastRow; ++row) appendRow(transcript, screen, row);
    transcript.buffer += "\f\n";
    transcript.pageStarted = false;
}

void boundBuffer(TranscriptDisplay& transcript) {
    // Checked after a whole row or page is added, so the buffer can pass the bound for a moment.
    if (transcript.buffer.size() > transcript.bufferBound) flushTranscript(transcript);
}

void transcriptRowsScrolling(void* context, const ScreenModel& screen) {
    auto& transcript = *static_cast<TranscriptDisplay*>(context);
    // Row 1 is the one about to leave, so this has to run before the model moves its rows.
    appendRow(transcript, screen, 1);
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
    // No facts come with a bare row, so the search for trailing blanks starts at the full width
    // and each cell's code is checked.
    appendCells(line, row, cutLength(row, SCREEN_COLUMNS), false);
    return line;
}

Display transcriptDisplay(TranscriptDisplay& transcript) {
    // The record keeps a pointer to the transcript, which must stay in place as long as the hooks
    // can be called.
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
    // Without a write function the text is dropped here, so the buffer cannot grow without end.
    transcript.buffer.clear();
}
