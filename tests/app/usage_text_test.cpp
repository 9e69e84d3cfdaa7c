/*
 * Compares the version text as a whole and checks the usage text for line width, closing line and
 * the options it has to mention. The expected version number is a macro that the build has to
 * define as a string literal, because it is joined to the text around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/usage_text.h"

namespace {

TEST(UsageText, VersionAsGnuProgramsWriteIt) {
    EXPECT_EQ(versionText(), "tripulsarium " TRIPULSARIUM_TEST_VERSION
                             "\n"
                             "Copyright (C) 2026 The TRIPULSARIUM developers\n"
                             "License MIT: <https://spdx.org/licenses/MIT.html>\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Every line fits a terminal of 80 columns with the cursor after it, every
// option is named, and the last line says where to read more.
TEST(UsageText, UsageFitsAndPointsToTheManualPage) {
    const std::string usage = usageText();
    ASSERT_FALSE(usage.empty());
    // The loop below needs this newline: without it find would return npos for the last line, and
    // npos + 1 wraps to 0, so the loop would start again without end.
    ASSERT_EQ(usage.back(), '\n');
    std::string line, last;
    for (std::size_t start = 0, end; start < usage.size(); start = end + 1) {
        end = usage.find('\n', start);
        line = usage.substr(start, end - start);
        EXPECT_LE(line.size(), 79u) << line;
        last = line;
    }
    EXPECT_EQ(last, "Full documentation: man tripulsarium");
    for (const char* option :
         {"-h, --help", "-V, --version", "--printer=TARGET", "--chart", "--start=", "--birth=", "YYYY-MM-DD",
          "--days=", "--cycles=", "--format=", "[--format=text|csv|json|ics|svg|png|pdf]", "--today", "--size=WxH",
          "-o, --output=FILE"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
