/*
 * Makes a scratch file without a name through O_TMPFILE, or, when that open fails, a named one
 * that is unlinked at once.
 */
#include "platform/streams/unlinked_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int openUnlinkedFile(const char* prefix) {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || folder[0] == '\0') folder = P_tmpdir;
    int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = std::string(folder) + "/" + prefix + "-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    // The open descriptor keeps the file's data until it is closed.
    if (fd >= 0) unlink(name.c_str());
    return fd;
}
