/*
 * Keeps a folder for the object's lifetime; an empty path leaves nothing to remove.
 */
#include "support/temporary_folder.h"

#include <filesystem>
#include <stdlib.h>

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tripulsarium-test-XXXXXX").string();
    // mkdtemp writes the final name into pattern itself.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
}
