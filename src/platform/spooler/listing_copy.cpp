// The copy of a spooled listing: an unlinked temporary file, written as the
// job takes each step and read back from its start.
#include "platform/spooler/listing_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/streams/unlinked_file.h"

namespace {

// Keeps a listing's bytes in a temporary file whose offset doubles as the length of the copy.
// Adding writes at that offset, and replaying reads from the start up to it. A failed start or add
// clears whole, and from then on adds are skipped and replays refused until a start succeeds.
constexpr std::size_t REPLAY_PIECE = 16384;

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

void startListingCopy(ListingCopy& copy) {
    if (copy.fd >= 0) {
        // Truncating does not move the offset: without the seek, new bytes would land after a gap
        // of zeros.
        copy.whole = ftruncate(copy.fd, 0) == 0 && lseek(copy.fd, 0, SEEK_SET) == 0;
        return;
    }
    copy.fd = openUnlinkedFile("tripulsarium-listing");
    copy.whole = copy.fd >= 0;
}

void addToListingCopy(ListingCopy& copy, const char* data, std::size_t size) {
    if (copy.whole && !writeAll(copy.fd, data, size)) copy.whole = false;
}

ErrorNumber replayListingCopy(ListingCopy& copy, ErrorNumber (*send)(void* context, const char* data, std::size_t size),
                              void* context) {
    if (!copy.whole) return DEVICE_IO_ERROR;
    const off_t end = lseek(copy.fd, 0, SEEK_CUR);
    if (end < 0) return DEVICE_IO_ERROR;
    char piece[REPLAY_PIECE];
    for (off_t at = 0; at < end;) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<off_t>(end - at, REPLAY_PIECE));
        // pread leaves the offset at the end, so later adds still append. A copy of 40000 bytes
        // goes out as 16384, 16384 and 7232 when reads are full.
        const ssize_t got = pread(copy.fd, piece, wanted, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return DEVICE_IO_ERROR;
        if (ErrorNumber failure = send(context, piece, static_cast<std::size_t>(got)); failure != 0) return failure;
        at += got;
    }
    return 0;
}

void endListingCopy(ListingCopy& copy) {
    if (copy.fd >= 0) close(copy.fd);
    // Back to fd -1, so a second end closes nothing.
    copy = ListingCopy{};
}
