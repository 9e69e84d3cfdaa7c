/*
 * Sets LC_CTYPE from the environment, and tries C.UTF-8 only when that fails for a name that asks
 * for UTF-8.
 */
#include "platform/terminal/locale_choice.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

const char* environmentCharsetLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

bool namesUtf8Charset(const char* localeName) {
    std::string name;
    // "de_DE.UTF-8@euro" becomes "de_de.utf8": hyphens dropped, letters lowered, the modifier cut
    // off.
    for (const char* c = localeName; *c != '\0' && *c != '@'; ++c) {
        if (*c != '-') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    const std::size_t dot = name.find('.');
    return dot != std::string::npos && name.substr(dot + 1) == "utf8";
}

void chooseCharsetLocale() {
    if (std::setlocale(LC_CTYPE, "") != nullptr) return;
    // A setlocale that fails changes nothing, so without C.UTF-8 the earlier locale stays.
    if (namesUtf8Charset(environmentCharsetLocale())) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void chooseCharsetLocaleOnce() {
    static bool chosen = false;
    if (chosen) return;
    chosen = true;
    chooseCharsetLocale();
}
