// Another user can leave a symbolic link under the name the user gives in a
// folder that everybody may write; following it would append the chart to
// whatever file it names, with the user's rights.
#include "platform/streams/shared_folder_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include "console/message_quoting.h"
#include "platform/streams/path_folder.h"

SharedFolderLink checkSharedFolderLink(const char* path) {
    struct stat folder;
    if (::stat(folderOf(path).c_str(), &folder) != 0) return SharedFolderLink::Ordinary;
    if ((folder.st_mode & S_ISVTX) == 0 || (folder.st_mode & S_IWOTH) == 0) return SharedFolderLink::Ordinary;
    struct stat name;
    if (::lstat(path, &name) != 0 || !S_ISLNK(name.st_mode)) return SharedFolderLink::NoFollow;
    // Only its owner (or the folder's) can replace a link in a sticky folder.
    if (name.st_uid == ::geteuid() || name.st_uid == folder.st_uid) return SharedFolderLink::Ordinary;
    return SharedFolderLink::Refused;
}

std::string refusedLinkNote(const std::string& path) {
    return "tripulsarium: did not follow the symbolic link " + quoteForMessage(path, Quoting::Always) +
           ": it is in a folder that everybody may write and belongs to another user\n";
}
