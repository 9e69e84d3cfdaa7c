// The lines of the configuration file: "key = value", blank lines and
// comments ("#" at the start of a line, or after a blank), read into the
// settings that the command line falls back on (app/command_line.h).
//
//     birth = 1988-01-12
//     birth.anna = 2015-06-01    # chosen with --who=anna
//     cycles = A
//     format = csv
//     printer = office
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct SettingLine {
    std::string key;  // "birth", "birth.NAME", "cycles", "format" or "printer"
    std::string value;
    int line = 0;  // counted from 1
};

struct Settings {
    // The file's path, for messages; empty when there is no file.
    std::string path;
    std::vector<SettingLine> lines;
};

// The key of the birth date of a named person, and the rule of the names.
constexpr const char* PERSON_BIRTH_PREFIX = "birth.";
constexpr const char* PERSON_NAME_RULE = "a name is letters, digits, '-' and '_'";
bool isPersonName(std::string_view name);

// Reads the file's text into settings (its path already set). Returns "" or
// what is wrong with the first bad line, as "PATH:LINE: what is wrong".
std::string readSettings(std::string_view text, Settings& settings);

// The line of a key, or null when the file does not set it.
const SettingLine* findSetting(const Settings& settings, std::string_view key);

// "PATH:LINE: " for a message about a line.
std::string settingPlace(const Settings& settings, const SettingLine& line);
