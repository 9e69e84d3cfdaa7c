#include "platform/streams/replaced_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/events/default_action.h"
#include "platform/streams/path_folder.h"

namespace {

// What a signal handler must reach: the temporary file's name while it
// exists under it.
char temporaryName[PATH_MAX];
std::string targetName;
volatile sig_atomic_t temporaryArmed = 0;

// Every signal that ends the process by default.
sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    addEndingSignals(set);
    for (int number : CRASH_SIGNALS) sigaddset(&set, number);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGPIPE);
    return set;
}

// Removes the temporary file, then lets the signal end the process as it
// would have.
void removeAndEnd(int number) {
    if (temporaryArmed) unlink(temporaryName);
    endByDefaultAction(number);
}

// Takes over the ending signals that still have their default action (one
// ignored, as by nohup, stays ignored).
void armSignals() {
    const sigset_t set = endingSignals();
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int number = 1; number <= SIGRTMAX; ++number) {
        struct sigaction old {};
        if (sigismember(&set, number) != 1 || sigaction(number, nullptr, &old) != 0) continue;
        if ((old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_DFL) sigaction(number, &action, nullptr);
    }
}

}  // namespace

int openReplacement(const std::string& target, const struct stat* existing) {
    const std::string name = folderOf(target) + "/.tripulsarium-XXXXXX";
    if (name.size() >= sizeof temporaryName) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(temporaryName, name.c_str(), name.size() + 1);
    sigset_t set = endingSignals(), old;
    sigprocmask(SIG_BLOCK, &set, &old);
    armSignals();
    const int fd = mkostemp(temporaryName, O_CLOEXEC);
    const int error = errno;
    temporaryArmed = fd >= 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (fd < 0) {
        errno = error;
        return -1;
    }
    targetName = target;
    mode_t mode = 0;
    if (existing != nullptr) {
        mode = existing->st_mode & 0777;
        // Kept where the user may keep them (root may, for anyone's file).
        // Else the file is the user's own, as a new one is.
        if (existing->st_uid != geteuid() || existing->st_gid != getegid()) {
            const bool kept = fchown(fd, existing->st_uid, existing->st_gid) == 0 ||
                              fchown(fd, static_cast<uid_t>(-1), existing->st_gid) == 0;
            static_cast<void>(kept);
        }
    } else {
        mode = umask(0);
        umask(mode);
        mode = 0666 & ~mode;
    }
    if (fchmod(fd, mode) != 0) {
        const int failure = errno;
        close(fd);
        finishReplacement(false);
        errno = failure;
        return -1;
    }
    return fd;
}

int finishReplacement(bool keep) {
    if (!temporaryArmed) return 0;
    sigset_t set = endingSignals(), old;
    sigprocmask(SIG_BLOCK, &set, &old);
    int error = 0;
    if (keep && rename(temporaryName, targetName.c_str()) != 0) error = errno;
    if (!keep || error != 0) unlink(temporaryName);
    temporaryArmed = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return error;
}
