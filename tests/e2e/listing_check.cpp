// Checks a printed listing against the clean one after a printer stalled:
//   listing_check CLEAN RECEIVED
// succeeds when RECEIVED is CLEAN as it is, or CLEAN with one byte refused
// and its output step repeated (listingAfterRefusal), and says which.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/listing_recovery.h"

namespace {

bool readFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A refused byte is repeated within the line it falls in, so the listing
// after it differs from the clean one at most a line's length after it.
constexpr std::size_t FARTHEST_DIFFERENCE = 200;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: listing_check CLEAN RECEIVED\n");
        return 2;
    }
    std::string clean;
    std::string received;
    if (!readFile(argv[1], clean) || !readFile(argv[2], received)) {
        std::fprintf(stderr, "listing_check: cannot read the listings\n");
        return 2;
    }
    if (received == clean) {
        std::printf("the clean listing\n");
        return 0;
    }
    std::size_t differs = 0;
    while (differs < clean.size() && differs < received.size() && clean[differs] == received[differs]) ++differs;
    const std::size_t first = differs > FARTHEST_DIFFERENCE ? differs - FARTHEST_DIFFERENCE : 0;
    for (std::size_t refused = first; refused <= differs && refused < clean.size(); ++refused) {
        if (listingAfterRefusal(clean, refused) == received) {
            std::printf("the clean listing with byte %zu refused once and its step repeated\n", refused);
            return 0;
        }
    }
    std::fprintf(stderr, "listing_check: from byte %zu the listing is neither the clean one nor a repeat of one step\n",
                 differs);
    std::fprintf(stderr, "  clean:    \"%s\"\n", clean.substr(differs, 70).c_str());
    std::fprintf(stderr, "  received: \"%s\"\n", received.substr(differs, 70).c_str());
    return 1;
}
