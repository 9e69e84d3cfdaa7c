// A file target in a folder that everybody may write (sticky): a
// symbolic link under its name is followed only where the kernel's
// protected_symlinks rule would follow it, on the real device code and real
// files. Needs root, to leave links and folders owned by another user.
#include "platform/streams/shared_folder_link.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printer/printer_device.h"
#include "support/temporary_folder.h"

namespace {

constexpr uid_t OTHER_USER = 65534;  // nobody

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Opens path as the user's named file target, writes "chart" and closes it;
// the open's ErrorNumber, and the link that was refused.
ErrorNumber printTo(const std::string& path, std::string& refusedLink) {
    PrinterDeviceContext context;
    context.devicePaths = {path};
    context.appendToFiles = true;
    PrinterDevice device = realPrinterDevice(context);
    const ErrorNumber opened = device.open(device.context, "chart");
    if (opened == 0) {
        ErrorNumber failure = 0;
        device.writeStep(device.context, "chart", 5, &failure);
        device.close(device.context);
    }
    refusedLink = context.refusedLink;
    return opened;
}

TEST(SharedFolderLink, FollowedOnlyWhereTheKernelsRuleWould) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to leave files of another user";
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a shared folder", 01777, 0, OTHER_USER, false},
        {"the user's own link there", 01777, 0, 0, true},
        {"a link of the folder's owner", 01777, OTHER_USER, OTHER_USER, true},
        {"a link in a folder that is not sticky", 0777, 0, OTHER_USER, true},
        {"a link in a sticky folder that only its owner writes", 01755, 0, OTHER_USER, true},
    };
    for (const auto& c : cases) {
        const TemporaryFolder base;
        ASSERT_FALSE(base.path.empty());
        const std::string folder = base.path + "/shared", victim = base.path + "/victim";
        const std::string name = folder + "/chart.txt";
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        ASSERT_EQ(chown(folder.c_str(), c.folderOwner, 0), 0);
        std::ofstream(victim) << "";
        ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0);
        ASSERT_EQ(lchown(name.c_str(), c.linkOwner, 0), 0);

        std::string refused;
        const ErrorNumber opened = printTo(name, refused);
        EXPECT_EQ(opened, c.followed ? 0 : PATH_ACCESS_ERROR) << c.what;
        EXPECT_EQ(contents(victim), c.followed ? "chart" : "") << c.what;
        EXPECT_EQ(refused, c.followed ? "" : name) << c.what;
    }
}

TEST(SharedFolderLink, FilesThereAreStillWrittenAndCreated) {
    const TemporaryFolder base;
    ASSERT_FALSE(base.path.empty());
    ASSERT_EQ(chmod(base.path.c_str(), 01777), 0);
    const std::string existing = base.path + "/existing", created = base.path + "/created";
    std::ofstream(existing) << "before ";
    std::string refused;
    EXPECT_EQ(printTo(existing, refused), 0);
    EXPECT_EQ(printTo(created, refused), 0);
    EXPECT_EQ(contents(existing), "before chart");
    EXPECT_EQ(contents(created), "chart");
    EXPECT_EQ(refused, "");
}

TEST(SharedFolderLink, TheNoteSaysWhy) {
    EXPECT_EQ(refusedLinkNote("/srv/shared/chart.txt"),
              "tripulsarium: did not follow the symbolic link '/srv/shared/chart.txt': it is in a folder that "
              "everybody may write and belongs to another user\n");
}

}  // namespace
