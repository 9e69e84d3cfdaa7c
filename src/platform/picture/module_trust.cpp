/*
 * Decides whether a file may be loaded as code, answering with a reason for refusal or an empty
 * string. untrustedFileReason checks the file, then climbs folder by folder to the root, putting
 * each through entryReason for owner and write permissions. The first reason found ends the climb.
 */
#include "platform/picture/module_trust.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/message_quoting.h"
#include "platform/streams/path_folder.h"

namespace {

std::string pathText(const std::string& path) { return quoteForMessage(path, Quoting::WhereNeeded, PATH_MAX); }

std::string ownerName(uid_t owner) {
    const struct passwd* entry = getpwuid(owner);
    return entry != nullptr ? std::string(entry->pw_name) : "user " + std::to_string(owner);
}

// Why one file or folder is refused; empty when it is sound.
std::string entryReason(const std::string& name, const struct stat& entry, bool stickyWritableAllowed) {
    if (entry.st_uid != 0 && entry.st_uid != geteuid()) {
        return name + " belongs to " + ownerName(entry.st_uid) + ", neither root nor the user running the program";
    }
    // Group write counts as much as write for all, so mode 0775 is refused even when root owns the
    // entry.
    const bool othersWrite = (entry.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // In a sticky folder only an entry's owner may rename or remove it.
    if (othersWrite && !(stickyWritableAllowed && (entry.st_mode & S_ISVTX) != 0)) {
        return name + " may be written by others than its owner";
    }
    return "";
}

}  // namespace

std::string untrustedFileReason(const std::string& realPath) {
    struct stat entry;
    if (stat(realPath.c_str(), &entry) != 0) return std::strerror(errno);
    if (!S_ISREG(entry.st_mode)) return "it is not a regular file";
    std::string reason = entryReason("it", entry, false);
    std::string folder = realPath;
    bool ownFolder = true;
    // For /usr/lib/x.so this checks /usr/lib, /usr and /, then stops, as "/" is one character
    // long.
    while (reason.empty() && folder.size() > 1) {
        folder = folderOf(folder);
        if (stat(folder.c_str(), &entry) != 0) return pathText(folder) + ": " + std::strerror(errno);
        // The sticky exception is passed only for folders above the file's own.
        reason = entryReason((ownFolder ? "its folder " : "the folder ") + pathText(folder), entry, !ownFolder);
        ownFolder = false;
    }
    return reason;
}
