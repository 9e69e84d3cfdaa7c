// The transcript display.
#include "platform/streams/transcript_display.h"

#include <cstring>

#include "platform/terminal/cp437_table.h"

namespace {

// Cells 0..length-1 of a row that holds other codes than 32 to 126 as UTF-8,
// at out; returns the end. Each glyph's three bytes are copied (the buffer
// has the room) and the next written over the ones it does not use.
char* putGlyphCells(char* out, const ScreenRow& row, int length) {
    for (int column = 0; column < length; ++column) {
        const Utf8Glyph& glyph = cp437Utf8Glyph(row[column]);
        std::memcpy(out, glyph.bytes, sizeof glyph.bytes);
        out += glyph.length;
    }
    return out;
}

// Cells 0..length-1 of a row as UTF-8, at out; returns the end. Codes 32 to
// 126 are the same characters in code page 437 and in ASCII.
char* putCells(char* out, const ScreenRow& row, int length, bool ascii) {
    if (!ascii) return putGlyphCells(out, row, length);
    // The whole row is copied (the buffer has the room) and the part past its
    // length written over next: a copy of a fixed size is a few moves.
    std::memcpy(out, row.data(), SCREEN_COLUMNS);
    return out + length;
}

// The room of a row: 80 cells of up to 3 bytes (copied whole), its line feed.
constexpr std::size_t ROW_ROOM = SCREEN_COLUMNS * 3 + 1;

// Every row goes in through here. Inline: a long chart comes here once a
// line.
inline void appendRow(TranscriptDisplay& transcript, const ScreenModel& screen, int row) {
    const ScreenRow& cells = rowCells(screen, row);
    const RowFacts& facts = rowFacts(screen, row);
    char* end =
        putCells(outputRoom(transcript.buffer, ROW_ROOM), cells, trimmedLength(cells, facts.length), facts.ascii);
    *end++ = '\n';
    outputWritten(transcript.buffer, end);
}

void appendFormFeedLine(TranscriptDisplay& transcript) { appendOutput(transcript.buffer, "\f\n"); }

void writePage(TranscriptDisplay& transcript, const ScreenModel& screen) {
    int lastRow = 0;
    for (int row = SCREEN_ROWS; row >= 1 && lastRow == 0; --row) {
        if (trimmedLength(rowCells(screen, row), rowFacts(screen, row).length) > 0) lastRow = row;
    }
    if (lastRow == 0 && !transcript.pageStarted) return;
    for (int row = 1; row <= lastRow; ++row) appendRow(transcript, screen, row);
    appendFormFeedLine(transcript);
    transcript.pageStarted = false;
}

void boundBuffer(TranscriptDisplay& transcript) { flushOutputPast(transcript.buffer, TRANSCRIPT_BUFFER_BOUND); }

void transcriptRowsScrolling(void* context, const ScreenModel& screen) {
    auto& transcript = *static_cast<TranscriptDisplay*>(context);
    appendRow(transcript, screen, 1);
    transcript.pageStarted = true;
    boundBuffer(transcript);
}

void transcriptScreenClearing(void* context, const ScreenModel& screen) {
    auto& transcript = *static_cast<TranscriptDisplay*>(context);
    writePage(transcript, screen);
    boundBuffer(transcript);
}

// Direct rows are bounded when the next call adds to the buffer, so that the
// rows a chart puts back on the screen are never gone out.
char* transcriptBeginDirectRows(void* context, std::size_t room) {
    auto& transcript = *static_cast<TranscriptDisplay*>(context);
    if (room > TRANSCRIPT_DIRECT_ROOM) return nullptr;
    boundBuffer(transcript);
    return outputRoom(transcript.buffer, room);
}

void transcriptEndDirectRows(void* context, const char* end) {
    auto& transcript = *static_cast<TranscriptDisplay*>(context);
    if (end > transcript.buffer.bytes.get() + transcript.buffer.size) transcript.pageStarted = true;
    outputWritten(transcript.buffer, end);
}

void transcriptPresent(void* context, const ScreenModel&) {
    flushTranscript(*static_cast<TranscriptDisplay*>(context));
}

}  // namespace

std::string transcriptLine(const ScreenRow& row) {
    char line[SCREEN_COLUMNS * 3];
    return std::string(line, putCells(line, row, trimmedLength(row, SCREEN_COLUMNS), false));
}

Display transcriptDisplay(TranscriptDisplay& transcript) {
    return Display{
        .context = &transcript,
        .rowsScrolling = transcriptRowsScrolling,
        .screenClearing = transcriptScreenClearing,
        .present = transcriptPresent,
        .bell = nullptr,
        .beginDirectRows = transcriptBeginDirectRows,
        .endDirectRows = transcriptEndDirectRows,
        .interactive = false,
    };
}

void endTranscript(TranscriptDisplay& transcript, const ScreenModel& screen) {
    writePage(transcript, screen);
    flushTranscript(transcript);
}

// Emptied first (the buffer's rule): a flush function that writes the
// transcript again while it waits (the last page before a signal ends the
// program) finds these bytes gone.
void flushTranscript(TranscriptDisplay& transcript) { flushOutput(transcript.buffer); }
