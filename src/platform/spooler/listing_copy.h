// What a listing has handed to its spooler job, kept in an unlinked file of
// its own, so that the listing can be handed whole to a new job when the
// spooler lost the one it was receiving.
#pragma once
#include <cstddef>

#include "state/program_error.h"

struct ListingCopy {
    int fd = -1;
    // Everything handed to the job is in the file; false when there is no
    // file or a write to it failed.
    bool whole = false;
};

// An empty copy, in $TMPDIR (or the system's temporary folder); not whole
// when no file can be made.
void startListingCopy(ListingCopy& copy);
void addToListingCopy(ListingCopy& copy, const char* data, std::size_t size);
// Hands what the copy holds to send, in order, in pieces; returns 0, or the
// first failure of send, or 57 when the file cannot be read back.
ErrorNumber replayListingCopy(ListingCopy& copy, ErrorNumber (*send)(void* context, const char* data, std::size_t size),
                              void* context);
void endListingCopy(ListingCopy& copy);
