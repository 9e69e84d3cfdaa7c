/*
 * Cuts a path at its last slash, without consulting the disk.
 */
#include "platform/streams/path_folder.h"

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a" gives "/", where the cut alone would leave nothing.
    return slash == 0 ? "/" : path.substr(0, slash);
}
