/*
 * Both note functions end in one loop around write, which reports no result to its caller.
 */
#include "platform/terminal/terminal_output.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

void writeToOutput(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written > 0) {
            // After 30 of 100 bytes, data points at the 31st and size is 70.
            data += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            // Sleeps without a time limit until fd has room or reports an error, instead of
            // spinning on write.
            pollfd out = {fd, POLLOUT, 0};
            poll(&out, 1, -1);
        } else {
            return;  // the terminal is gone: nothing more can be shown
        }
    }
}

void writeErrorNote(const char* note) { writeToOutput(STDERR_FILENO, note, std::strlen(note)); }

void writeProgramNote(const std::string& line) { writeErrorNote(("tripulsarium: " + line + "\n").c_str()); }
