// The display for standard output that is not a terminal: the screen goes out
// as a transcript of UTF-8 lines. A row that scrolls off rows 1..24 is written
// as it leaves; when the screen is cleared and at the end, the rows still on
// it are written (trailing blanks cut, blank rows at the bottom left out),
// then a line holding one form feed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/terminal_renderer.h"
#include "state/devices.h"

// The transcript goes out in pieces of about this size: few system calls,
// and small enough to stay in the cache.
constexpr std::size_t TRANSCRIPT_BUFFER_BOUND = 65536;

// What one call adds at most: a page of 25 rows of 80 cells of up to 3
// UTF-8 bytes, their line feeds and the form feed line.
constexpr std::size_t TRANSCRIPT_PAGE_ROOM = SCREEN_ROWS * (SCREEN_COLUMNS * 3 + 1) + 2;

// What a long chart may compose at once straight into the buffer (the
// display's direct rows). The whole buffer stays under 128 KiB, which the C
// library takes from the heap rather than from a mapping of its own made and
// unmade in every run.
constexpr std::size_t TRANSCRIPT_DIRECT_ROOM = 53248;
static_assert(TRANSCRIPT_BUFFER_BOUND + TRANSCRIPT_DIRECT_ROOM + TRANSCRIPT_PAGE_ROOM < 128 * 1024);

struct TranscriptDisplay {
    OutputSink sink;
    // buffer[0..used) waits to go out; the room past the bound is made once,
    // left unset: zeroing it would touch 31 pages at every start. Direct rows
    // may leave the buffer past its bound until the next call that adds.
    std::unique_ptr<char[]> buffer{new char[TRANSCRIPT_BUFFER_BOUND + TRANSCRIPT_DIRECT_ROOM + TRANSCRIPT_PAGE_ROOM]};
    std::size_t used = 0;
    // A row has been written since the last page ended; a page that shows
    // nothing at all is not written.
    bool pageStarted = false;
};

// Fills the Display record with the transcript's hooks (interactive false).
Display transcriptDisplay(TranscriptDisplay& transcript);
// Writes the rows still on the screen and the form feed line; flushes.
void endTranscript(TranscriptDisplay& transcript, const ScreenModel& screen);
void flushTranscript(TranscriptDisplay& transcript);
// The row as UTF-8, trailing blanks cut, from its cells alone.
std::string transcriptLine(const ScreenRow& row);
