/*
 * Checks that openUnlinkedFile gives a descriptor that can be written and read back while the
 * folder named by TMPDIR stays empty, and that a folder that does not exist gives -1 with errno at
 * ENOENT.
 */
#include "platform/streams/unlinked_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// TMPDIR set for one test, and the old value back afterwards.
struct TemporaryFolder {
    std::string saved;
    bool hadSaved = false;
    explicit TemporaryFolder(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) {
            // Copied before setenv runs, because the string getenv points to may not survive a
            // change to the variable.
            saved = old;
            hadSaved = true;
        }
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolder() {
        if (hadSaved) {
            setenv("TMPDIR", saved.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
};

TEST(UnlinkedFile, IsReadAndWrittenAndLeavesNoNameBehind) {
    std::string pattern = (std::filesystem::temp_directory_path() / "unlinked-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    {
        // Lives only in this inner block, so TMPDIR has its old value again before the folder is
        // removed.
        TemporaryFolder inFolder(folder.string());
        const int fd = openUnlinkedFile("chart");
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        ASSERT_EQ(write(fd, "abc", 3), 3);
        char back[4] = {};
        // pread takes its own offset, so it reads from 0 although the write left the file position
        // at 3.
        EXPECT_EQ(pread(fd, back, 3, 0), 3);
        EXPECT_STREQ(back, "abc");
        close(fd);
    }
    std::filesystem::remove_all(folder);
}

TEST(UnlinkedFile, AMissingFolderGivesMinusOneWithItsReason) {
    TemporaryFolder inFolder("/nonexistent-folder-of-the-unlinked-file-test");
    errno = 0;
    EXPECT_EQ(openUnlinkedFile("chart"), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
