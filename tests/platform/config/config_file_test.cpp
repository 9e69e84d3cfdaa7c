// Where the configuration file is looked for, and how each kind of thing
// found there is read.
#include "platform/config/config_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temporary_folder.h"

namespace {

// Both variables come in as arguments, so the rows need no change to the real environment. An
// absolute configHome wins over home; null, empty and relative values all fall back to home plus
// /.config.
TEST(ConfigFile, PathFromTheVariables) {
    const struct {
        const char* configHome;
        const char* home;
        const char* path;
    } cases[] = {
        {"/x/conf", "/home/u", "/x/conf/tripulsarium/config"},
        {nullptr, "/home/u", "/home/u/.config/tripulsarium/config"},
        {"", "/home/u", "/home/u/.config/tripulsarium/config"},
        // A relative XDG_CONFIG_HOME is not a place to look.
        {"conf", "/home/u", "/home/u/.config/tripulsarium/config"},
        {"/", "/home/u", "//tripulsarium/config"},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is undefined, so the unset case is printed as a word.
        EXPECT_EQ(configFilePath(c.configHome, c.home), c.path) << (c.configHome ? c.configHome : "(unset)");
    }
    // Without HOME, the home of the password database.
    const std::string fromDatabase = configFilePath(nullptr, nullptr);
    // The result depends on the account that runs the test, so just its ending is checked, and
    // empty is accepted too.
    EXPECT_TRUE(fromDatabase.empty() || fromDatabase.ends_with("/.config/tripulsarium/config")) << fromDatabase;
    // An empty HOME counts as unset and must not give a path that starts at the root.
    EXPECT_EQ(configFilePath(nullptr, ""), fromDatabase);
}

class ConfigFileRead : public ::testing::Test {
protected:
    // With an empty dir, "/config" would be looked for at the root of the file system, so the test
    // stops here instead.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    void write(const std::string& name, const std::string& text) {
        const int fd = open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // The qualified name is needed because the fixture's own write hides the system call.
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
    }
    TemporaryFolder folder;
    // This refers into folder, so folder has to be declared before it.
    const std::string& dir = folder.path;
};

TEST_F(ConfigFileRead, EachKindOfPath) {
    write("config", "birth = 1988-01-12\n");
    ConfigFile file = readConfigFile(dir + "/config");
    EXPECT_EQ(file.state, ConfigFileState::Read);
    EXPECT_EQ(file.text, "birth = 1988-01-12\n");

    // Nothing there, or a file where a folder should be: no file, no error.
    EXPECT_EQ(readConfigFile(dir + "/none").state, ConfigFileState::Missing);
    EXPECT_EQ(readConfigFile(dir + "/config/config").state, ConfigFileState::Missing);
    // An empty path, which configFilePath may return when it finds no home, counts as no file.
    EXPECT_EQ(readConfigFile("").state, ConfigFileState::Missing);

    file = readConfigFile(dir);
    EXPECT_EQ(file.state, ConfigFileState::Unreadable);
    EXPECT_EQ(file.failure, "Is a directory");

    // A FIFO would block a plain open until someone writes it.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    file = readConfigFile(dir + "/fifo");
    EXPECT_EQ(file.state, ConfigFileState::Unreadable);
    EXPECT_EQ(file.failure, "not a regular file");

    file = readConfigFile("/dev/null");
    EXPECT_EQ(file.state, ConfigFileState::Unreadable);

    // The target is relative to the folder of the link, so this leads to the file written above.
    ASSERT_EQ(symlink("config", (dir + "/link").c_str()), 0);
    EXPECT_EQ(readConfigFile(dir + "/link").text, "birth = 1988-01-12\n");
    // A link to nothing is treated like a file that is not there, not as an error.
    ASSERT_EQ(symlink("nowhere", (dir + "/dangling").c_str()), 0);
    EXPECT_EQ(readConfigFile(dir + "/dangling").state, ConfigFileState::Missing);
}

TEST_F(ConfigFileRead, TheLargestFileThatIsRead) {
    write("full", std::string(CONFIG_FILE_MOST_BYTES, '#'));
    EXPECT_EQ(readConfigFile(dir + "/full").state, ConfigFileState::Read);
    EXPECT_EQ(readConfigFile(dir + "/full").text.size(), CONFIG_FILE_MOST_BYTES);
    // The limit itself is still read; one byte more refuses the whole file instead of cutting it
    // short.
    write("over", std::string(CONFIG_FILE_MOST_BYTES + 1, '#'));
    const ConfigFile file = readConfigFile(dir + "/over");
    EXPECT_EQ(file.state, ConfigFileState::Unreadable);
    EXPECT_EQ(file.failure, "larger than 64 KiB");
}

}  // namespace
