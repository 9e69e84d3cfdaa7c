#include "platform/config/config_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* FILE_UNDER_CONFIG = "/tripulsarium/config";

ConfigFile unreadable(std::string why) {
    ConfigFile file;
    file.state = ConfigFileState::Unreadable;
    file.failure = std::move(why);
    return file;
}

}  // namespace

std::string configFilePath(const char* configHome, const char* home) {
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory
    // rules say.
    if (configHome != nullptr && configHome[0] == '/') return std::string(configHome) + FILE_UNDER_CONFIG;
    if (home == nullptr || home[0] == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return "";
    return std::string(home) + "/.config" + FILE_UNDER_CONFIG;
}

std::string configFilePath() { return configFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

ConfigFile readConfigFile(const std::string& path) {
    if (path.empty()) return {};
    // O_NONBLOCK: a FIFO put there opens at once instead of waiting for a
    // writer, and is refused below.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return {};
        // A folder on the way that may not be searched (another user's
        // HOME) hides whether a file is there at all: none is seen.
        struct stat seen {};
        if (error == EACCES && stat(path.c_str(), &seen) != 0) return {};
        return unreadable(std::strerror(error));
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        close(fd);
        return unreadable(folder ? std::strerror(EISDIR) : "not a regular file");
    }
    ConfigFile file;
    file.state = ConfigFileState::Read;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            close(fd);
            return unreadable(std::strerror(error));
        }
        if (got == 0) break;
        file.text.append(chunk, static_cast<std::size_t>(got));
        if (file.text.size() > CONFIG_FILE_MOST_BYTES) {
            close(fd);
            return unreadable("larger than " + std::to_string(CONFIG_FILE_MOST_BYTES / 1024) + " KiB");
        }
    }
    close(fd);
    return file;
}
