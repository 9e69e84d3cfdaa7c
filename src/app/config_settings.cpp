/*
 * Reads the text of a configuration file into a list of KEY = VALUE entries and finds entries in
 * it. readSettings goes through the text line by line, strips blanks and comments, and lets
 * keyRefusal and findSetting turn away unknown and repeated keys. It stops at the first fault and
 * returns its message, with the entries before it left in the settings; an empty string means that
 * all was read. Values are only checked for being present, not for what they say. settings.path
 * must be set first, since settingPlace puts it into the messages.
 */
#include "app/config_settings.h"

#include <climits>
#include <cstring>

#include "console/message_quoting.h"

namespace {

constexpr std::string_view KEYS[] = {"birth", "cycles", "format", "printer"};
// Message text for what keyRefusal accepts; it has to be kept in step with KEYS by hand.
constexpr std::string_view KNOWN_KEYS = "birth, birth.NAME, cycles, format or printer";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped at the end only, which takes care of lines that end in CR LF.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Why the key is not one the file may set; "" when it is.
std::string keyRefusal(std::string_view key) {
    for (std::string_view known : KEYS) {
        if (key == known) return "";
    }
    if (key.starts_with(PERSON_BIRTH_PREFIX)) {
        if (isPersonName(key.substr(std::strlen(PERSON_BIRTH_PREFIX)))) return "";
        return "after 'birth.', " + std::string(PERSON_NAME_RULE);
    }
    return "unknown key " + quoteForMessage(key, Quoting::Always) + " (expected " + std::string(KNOWN_KEYS) + ")";
}

}  // namespace

bool isPersonName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool good =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!good) return false;
    }
    return true;
}

std::string settingPlace(const Settings& settings, const SettingLine& line) {
    return quoteForMessage(settings.path, Quoting::WhereNeeded, PATH_MAX) + ":" + std::to_string(line.line) + ": ";
}

const SettingLine* findSetting(const Settings& settings, std::string_view key) {
    for (const SettingLine& line : settings.lines) {
        if (line.key == key) return &line;
    }
    return nullptr;
}

std::string readSettings(std::string_view text, Settings& settings) {
    // The byte order mark some editors put before UTF-8 text.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    int number = 0;
    while (!text.empty()) {
        // Counted before anything is skipped, so that empty and comment lines keep the numbers in
        // step with an editor's.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A comment: the whole line, or from a "#" after a blank.
        if (line.empty() || line.front() == '#') continue;
        for (std::size_t i = 1; i < line.size(); ++i) {
            // format = svg # note is cut to format = svg, while in printer = a#b the # stays part
            // of the value.
            if (line[i] == '#' && isBlank(line[i - 1])) {
                line = trimmed(line.substr(0, i));
                break;
            }
        }
        SettingLine setting;
        setting.line = number;
        const auto fail = [&](const std::string& why) { return settingPlace(settings, setting) + why; };
        // The first '=' splits the line, so a value may hold more of them: printer = a=b gives the
        // value a=b.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return fail("expected KEY = VALUE, not " + quoteForMessage(line, Quoting::Always));
        }
        setting.key = trimmed(line.substr(0, equals));
        setting.value = trimmed(line.substr(equals + 1));
        if (setting.key.empty()) return fail("no key before '='");
        if (const std::string why = keyRefusal(setting.key); !why.empty()) return fail(why);
        if (setting.value.empty()) return fail(setting.key + " has no value");
        if (const SettingLine* first = findSetting(settings, setting.key)) {
            return fail(setting.key + " is set again (first on line " + std::to_string(first->line) + ")");
        }
        settings.lines.push_back(std::move(setting));
    }
    return "";
}
