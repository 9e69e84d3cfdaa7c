// A folder of a test's own in the temporary folder, removed with everything
// in it when the record goes.
#pragma once
#include <string>

struct TemporaryFolder {
    std::string path;  // empty where no folder could be made
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};
