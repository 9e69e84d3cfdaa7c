// A file target in a shared folder (world-writable and sticky, as /tmp):
// its name is followed as a symbolic link only where the kernel's
// protected_symlinks rule would follow it, whether or not that rule is on.
#pragma once
#include <string>

enum class SharedFolderLink {
    Ordinary,  // not in a shared folder, or a link that may be followed
    NoFollow,  // in a shared folder and no link: opened without following one
    Refused,   // a link there owned by neither the folder's owner nor the user
};

// What the name at path is, for opening it as the printer's file.
SharedFolderLink checkSharedFolderLink(const char* path);

// The line for standard error that says why the link was not followed.
std::string refusedLinkNote(const std::string& path);
