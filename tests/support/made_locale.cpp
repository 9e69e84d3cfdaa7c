/*
 * Builds a locale with localedef in a fresh temporary folder and switches LC_CTYPE to it. A failed
 * step ends the constructor early, and folder and made tell the destructor what to undo.
 */
#include "support/made_locale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>

MadeLocale::MadeLocale(const char* source, const char* charset) {
    std::string pattern = (std::filesystem::temp_directory_path() / "made-locale-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    const std::string name = std::string(source) + "." + charset;
    const std::string command =
        "localedef -i " + std::string(source) + " -f " + charset + " " + folder + "/" + name + " >/dev/null 2>&1";
    made = std::system(command.c_str()) == 0;
    if (!made) return;
    // setlocale looks in LOCPATH, so the variable is set for this one call.
    setenv("LOCPATH", folder.c_str(), 1);
    switched = std::setlocale(LC_CTYPE, name.c_str()) != nullptr;
    unsetenv("LOCPATH");
}

MadeLocale::~MadeLocale() {
    if (made) std::setlocale(LC_CTYPE, "C");
    if (!folder.empty()) std::filesystem::remove_all(folder);
}
