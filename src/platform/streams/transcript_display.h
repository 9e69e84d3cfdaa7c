// The display for standard output that is not a terminal: the screen goes out
// as a transcript of UTF-8 lines. A row that scrolls off rows 1..24 is written
// as it leaves; when the screen is cleared and at the end, the rows still on
// it are written (trailing blanks cut, blank rows at the bottom left out),
// then a line holding one form feed.
#pragma once
#include <string>

#include "console/output_buffer.h"
#include "state/devices.h"

// The transcript goes out in pieces of about this size: few system calls,
// and small enough to stay in the cache.
constexpr std::size_t TRANSCRIPT_BUFFER_BOUND = 65536;

// What one call adds at most: a page of 25 rows of 80 cells of up to 3
// UTF-8 bytes, their line feeds and the form feed line.
constexpr std::size_t TRANSCRIPT_PAGE_ROOM = SCREEN_ROWS * (SCREEN_COLUMNS * 3 + 1) + 2;

// What a long chart may compose at once straight into the buffer (the
// display's direct rows). The whole buffer stays under 128 KiB, the size up
// to which the C library takes it from the heap rather than mapping it.
constexpr std::size_t TRANSCRIPT_DIRECT_ROOM = 53248;
constexpr std::size_t TRANSCRIPT_CAPACITY = TRANSCRIPT_BUFFER_BOUND + TRANSCRIPT_DIRECT_ROOM + TRANSCRIPT_PAGE_ROOM;
static_assert(TRANSCRIPT_CAPACITY < 128 * 1024);

struct TranscriptDisplay {
    // A fixed buffer whose flush function its owner sets. It is flushed once
    // it holds more than the bound after a call that adds rows, so a page
    // always finds its room; direct rows may leave it past the bound until
    // the next such call.
    OutputBuffer buffer = makeOutputBuffer(TRANSCRIPT_CAPACITY, false, nullptr, nullptr);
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
