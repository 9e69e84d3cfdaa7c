// The configuration file: where it is ($XDG_CONFIG_HOME/tripulsarium/config,
// else ~/.config/tripulsarium/config) and its bytes. What its lines say is
// app/'s affair (app/config_settings.h).
#pragma once
#include <string>

// The file's path from the two variables' values (null when unset): an
// absolute XDG_CONFIG_HOME, else HOME (the password database's home when
// HOME is unset or empty) with .config; empty when no home is known.
std::string configFilePath(const char* configHome, const char* home);
// The same from the environment.
std::string configFilePath();

// Larger than this, the file is refused rather than read.
constexpr std::size_t CONFIG_FILE_MOST_BYTES = 65536;

enum class ConfigFileState { Missing, Read, Unreadable };

struct ConfigFile {
    ConfigFileState state = ConfigFileState::Missing;
    std::string text;
    // For Unreadable: why, as strerror says it or "not a regular file".
    std::string failure;
};

// Reads the file at path. No file there (or no path, or a folder on the way
// that may not be searched) is Missing, not an error. A FIFO or device is
// not read, so that nothing waits.
ConfigFile readConfigFile(const std::string& path);
