/*
 * Points standard output at the -o file before a chart is written, so that what writes the chart
 * needs no path. A refusal puts one note on standard error and comes back as an exit status; 0
 * means go on.
 */
#include "platform/streams/output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "app/command_line.h"
#include "console/message_quoting.h"
#include "platform/session/platform_session.h"

namespace {

// The path as typed, quoted where it needs to be, its control bytes escaped.
void reportCannotCreate(const std::string& path, int error) {
    writeErrorNote(("tripulsarium: cannot create " + quoteForMessage(path, Quoting::WhereNeeded) + ": " +
                    std::strerror(error) + "\n")
                       .c_str());
}

int refuseTerminal(const char* formatName) {
    writeErrorNote((std::string("tripulsarium: will not write a ") + formatName +
                    " chart on a terminal; give -o FILE or redirect the output\n")
                       .c_str());
    return EXIT_BAD_COMMAND_LINE;
}

}  // namespace

int directBatchOutput(const std::string& path, bool binary, const char* formatName) {
    if (path.empty()) return binary && isatty(STDOUT_FILENO) ? refuseTerminal(formatName) : 0;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        // Saved first, since close and the making of the note may change errno.
        const int error = errno;
        reportCannotCreate(path, error);
        return EXIT_CANNOT_CREATE;
    }
    // A path can name a terminal too, such as /dev/tty.
    if (binary && isatty(fd)) {
        close(fd);
        return refuseTerminal(formatName);
    }
    // If the program started with descriptor 1 closed, open may return 1 itself; the close below
    // would then shut the output just opened.
    if (fd != STDOUT_FILENO) {
        if (dup2(fd, STDOUT_FILENO) < 0) {
            const int error = errno;
            close(fd);
            reportCannotCreate(path, error);
            return EXIT_CANNOT_CREATE;
        }
        close(fd);
    }
    return 0;
}
