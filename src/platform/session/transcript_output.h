// The transcript's writes to standard output: a write that waits for the
// reader serves the signals meanwhile, so that a reader that does not read
// cannot hold off Ctrl+C or a signal that ends the program.
#pragma once
#include <cstddef>

#include "platform/session/terminal_session.h"

// Opens the transcript's own descriptor where standard output is a pipe.
void openTranscriptOutput(TerminalSession& session);
// The transcript display's sink (the context is the TerminalSession): writes
// all the bytes, those held from an interrupted write first. A Ctrl+C that
// comes while it waits is taken and raised again once the bytes are out; a
// signal that ends the program ends it there, with what is held written
// first. A failed write throws OutputFailed; nothing more is written after
// one.
void writeTranscriptOutput(void* context, const char* data, std::size_t size);
// Writes what an interrupted write still holds (before the program ends).
void writeHeldTranscript(TerminalSession& session);
