/*
 * Checks the copy of a listing that is kept so it can be sent again. Pieces are added to the copy,
 * and a replay hands them in order to a receive function, which here collects them in a Receiver
 * and can fail at a chosen piece. The tests cover repeated replays, adding after a replay,
 * starting afresh, a receiver that fails, and a copy that could not be set up.
 */
#include "platform/spooler/listing_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

struct Receiver {
    std::string received;
    std::size_t pieces = 0;
    std::size_t failAtPiece = 0;  // 0: never
};

ErrorNumber receive(void* context, const char* data, std::size_t size) {
    Receiver& receiver = *static_cast<Receiver*>(context);
    // Pieces count from 1, so 0 never matches. The piece that fails is counted but its bytes are
    // not kept.
    if (++receiver.pieces == receiver.failAtPiece) return DEVICE_TIMEOUT;
    receiver.received.append(data, size);
    return 0;
}

// A listing of that many bytes.
std::string listingOf(std::size_t size) {
    std::string listing;
    for (std::size_t i = 0; listing.size() < size; ++i) listing += "line " + std::to_string(i) + "\r\n";
    listing.resize(size);
    return listing;
}

TEST(ListingCopy, ReplaysWhatWasAddedInOrderAndStartsAgainEmpty) {
    ListingCopy copy;
    startListingCopy(copy);
    ASSERT_TRUE(copy.whole);
    // Added in pieces of many sizes, which the replay's own do not match.
    const std::string listing = listingOf(70000);
    // The sizes run 1, 4, 13, 40, 121 and so on, kept to at most 20011 by the remainder; min
    // shortens the last piece to what is left.
    for (std::size_t at = 0, size = 1; at < listing.size(); at += size, size = size * 3 % 20011 + 1) {
        addToListingCopy(copy, listing.data() + at, std::min(size, listing.size() - at));
    }
    Receiver first;
    EXPECT_EQ(replayListingCopy(copy, receive, &first), 0);
    EXPECT_EQ(first.received, listing);
    EXPECT_GT(first.pieces, 1u);
    Receiver again;
    EXPECT_EQ(replayListingCopy(copy, receive, &again), 0);
    EXPECT_EQ(again.received, listing) << "a replay leaves the copy as it was";

    // After two replays, new bytes must still land at the end of the copy.
    addToListingCopy(copy, "more", 4);
    Receiver longer;
    EXPECT_EQ(replayListingCopy(copy, receive, &longer), 0);
    EXPECT_EQ(longer.received, listing + "more");

    // Starting again without ending the copy first must drop the old content.
    startListingCopy(copy);
    addToListingCopy(copy, "fresh", 5);
    Receiver fresh;
    EXPECT_EQ(replayListingCopy(copy, receive, &fresh), 0);
    EXPECT_EQ(fresh.received, "fresh");
    endListingCopy(copy);
    EXPECT_EQ(copy.fd, -1);
}

TEST(ListingCopy, ReplayStopsAtTheFirstFailure) {
    ListingCopy copy;
    startListingCopy(copy);
    const std::string listing = listingOf(60000);
    addToListingCopy(copy, listing.data(), listing.size());
    Receiver receiver;
    receiver.failAtPiece = 2;
    EXPECT_EQ(replayListingCopy(copy, receive, &receiver), DEVICE_TIMEOUT);
    EXPECT_EQ(receiver.pieces, 2u);
    // The bytes received before the failure are the start of the listing.
    EXPECT_EQ(receiver.received, listing.substr(0, receiver.received.size()));
    endListingCopy(copy);
}

TEST(ListingCopy, NoFileMeansNoCopy) {
    const char* before = std::getenv("TMPDIR");
    // Saved as a string, because setenv may invalidate the pointer from getenv.
    const std::string saved = before != nullptr ? before : "";
    setenv("TMPDIR", "/nonexistent-folder-of-no-one", 1);
    ListingCopy copy;
    startListingCopy(copy);
    // Put back before the first check, so other tests in this process keep their temporary folder.
    if (before != nullptr) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_FALSE(copy.whole);
    // Adding to a copy that is not whole reports nothing; the replay returns the error, without
    // calling the receiver.
    addToListingCopy(copy, "lost", 4);
    Receiver receiver;
    EXPECT_EQ(replayListingCopy(copy, receive, &receiver), DEVICE_IO_ERROR);
    EXPECT_EQ(receiver.pieces, 0u);
    endListingCopy(copy);
}

}  // namespace
