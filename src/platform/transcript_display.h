// The display for standard output that is not a terminal: the screen goes out
// as a transcript of UTF-8 lines. A row that scrolls off rows 1..24 is written
// as it leaves; when the screen is cleared and at the end, the rows still on
// it are written (trailing blanks cut, blank rows at the bottom left out),
// then a line holding one form feed.
#pragma once
#include <string>

#include "platform/terminal_renderer.h"
#include "state/devices.h"

// The transcript goes out in pieces of about this size: few system calls,
// and small enough to stay in the cache.
constexpr std::size_t TRANSCRIPT_BUFFER_BOUND = 65536;

struct TranscriptDisplay {
    OutputSink sink;
    std::string buffer;
    std::size_t bufferBound = TRANSCRIPT_BUFFER_BOUND;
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
