#include "platform/streams/output_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/command_line.h"
#include "console/message_quoting.h"
#include "platform/streams/path_folder.h"
#include "platform/streams/replaced_file.h"
#include "platform/streams/shared_folder_link.h"
#include "platform/streams/standard_output.h"
#include "platform/terminal/terminal_output.h"

namespace {

constexpr int MOST_LINKS = 40;  // as the kernel follows at most

// The path as typed, for the messages of the end too.
std::string typedPath;

// The path as typed, quoted where it needs to be, its control bytes escaped.
int reportCannotCreate(const std::string& path, int error) {
    writeProgramNote("cannot create " + quoteForMessage(path, Quoting::WhereNeeded) + ": " + std::strerror(error));
    return EXIT_CANNOT_CREATE;
}

int refuseTerminal(const char* formatName) {
    writeProgramNote(std::string("will not write a ") + formatName +
                     " chart on a terminal; give -o FILE or redirect the output");
    return EXIT_BAD_COMMAND_LINE;
}

int refuseLink(const std::string& link) {
    writeErrorNote(refusedLinkNote(link).c_str());
    return EXIT_CANNOT_CREATE;
}

// Standard output on fd, which is then closed.
int becomeStandardOutput(int fd) {
    if (fd == STDOUT_FILENO) return 0;
    const int error = dup2(fd, STDOUT_FILENO) < 0 ? errno : 0;
    close(fd);
    return error;
}

// A device, a FIFO or a terminal: written where it is, as a file target is
// opened.
int openInPlace(const std::string& path, bool binary, const char* formatName) {
    const SharedFolderLink link = checkSharedFolderLink(path.c_str());
    if (link == SharedFolderLink::Refused) return refuseLink(path);
    const int noFollow = link == SharedFolderLink::NoFollow ? O_NOFOLLOW : 0;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | noFollow, 0666);
    if (fd < 0) return reportCannotCreate(path, errno);
    if (binary && isatty(fd)) {
        close(fd);
        return refuseTerminal(formatName);
    }
    const int error = becomeStandardOutput(fd);
    return error != 0 ? reportCannotCreate(path, error) : 0;
}

// The name a write to path lands on: its symbolic links followed one after
// the other, each only where a file target's would be. Returns 0, else the
// status after a line on standard error.
int followLinks(const std::string& path, std::string& name) {
    name = path;
    for (int links = 0;; ++links) {
        if (checkSharedFolderLink(name.c_str()) == SharedFolderLink::Refused) return refuseLink(name);
        struct stat entry;
        if (lstat(name.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return 0;
        if (links == MOST_LINKS) return reportCannotCreate(path, ELOOP);
        char target[PATH_MAX];
        const ssize_t length = readlink(name.c_str(), target, sizeof target - 1);
        if (length < 0) return reportCannotCreate(path, errno);
        const std::string next(target, static_cast<std::size_t>(length));
        name = next.front() == '/' ? next : folderOf(name) + "/" + next;
    }
}

// Opens the output as standard output: 0, or the status after a line on
// standard error.
int directBatchOutput(const std::string& path, bool binary, const char* formatName) {
    if (path.empty() || path == "-") return binary && isatty(STDOUT_FILENO) ? refuseTerminal(formatName) : 0;
    struct stat entry;
    if (stat(path.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode)) return openInPlace(path, binary, formatName);
    std::string name;
    const int refused = followLinks(path, name);
    if (refused != 0) return refused;
    const bool exists = stat(name.c_str(), &entry) == 0;
    if (exists && !S_ISREG(entry.st_mode)) return openInPlace(name, binary, formatName);
    // A file the user may not write stays, though its folder would let it
    // be replaced.
    if (exists && faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) return reportCannotCreate(path, errno);
    const int fd = openReplacement(name, exists ? &entry : nullptr);
    if (fd < 0) return reportCannotCreate(path, errno);
    const int error = becomeStandardOutput(fd);
    if (error != 0) {
        finishReplacement(false);
        return reportCannotCreate(path, error);
    }
    typedPath = path;
    return 0;
}

// The status after the file, if any, took the target's place.
int finishBatchOutput(int status) {
    if (typedPath.empty()) return status;
    if (status != 0) {
        finishReplacement(false);
        return status;
    }
    // On the disk before it takes the old file's place.
    if (fsync(STDOUT_FILENO) != 0 && errno != EINVAL) {
        const int error = errno;
        finishReplacement(false);
        reportWriteError(OutputFailed{error});
        return EXIT_WRITE_ERROR;
    }
    const int error = finishReplacement(true);
    return error != 0 ? reportCannotCreate(typedPath, error) : 0;
}

}  // namespace

int writeBatchOutput(const std::string& path, bool binary, const char* formatName, const std::function<int()>& write) {
    const int refused = directBatchOutput(path, binary, formatName);
    return refused != 0 ? refused : finishBatchOutput(write());
}
