// The libcups calls of the spooler reach the library, which the program opens
// on the first of them: each call finds its own function (two of the same
// type included) and hands its arguments over.
#include "platform/spooler/cups_library.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(CupsLibrary, CallsReachTheLibraryWithTheirArguments) {
    // Sorted by name, as the library keeps its options.
    cups_option_t options[] = {{const_cast<char*>("copies"), const_cast<char*>("2")},
                               {const_cast<char*>("printer-state"), const_cast<char*>("3")}};
    EXPECT_STREQ(cupsGetOption("copies", 2, options), "2");
    EXPECT_STREQ(cupsGetOption("printer-state", 2, options), "3");
    EXPECT_EQ(cupsGetOption("media", 2, options), nullptr);
    // The scheduler's address and port come from the library's own defaults.
    ASSERT_NE(cupsServer(), nullptr);
    EXPECT_NE(cupsServer()[0], '\0');
    if (std::getenv("IPP_PORT") == nullptr) {
        EXPECT_EQ(ippPort(), 631);
    }
}

}  // namespace
