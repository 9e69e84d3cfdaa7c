#include "platform/picture/picture_module.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

#include "console/message_quoting.h"
#include "platform/libraries/shared_library.h"
#include "platform/picture/module_trust.h"
#include "platform/streams/path_folder.h"

#ifndef TRIPULSARIUM_PICTURE_MODULE
#define TRIPULSARIUM_PICTURE_MODULE "tripulsarium-picture.so"
#define TRIPULSARIUM_PICTURE_MODULE_DIR "../lib/tripulsarium"
#endif
// The build folder, where the program and the module are made side by side;
// empty in a package's build, whose program runs only where it is installed.
#ifndef TRIPULSARIUM_BUILD_FOLDER
#define TRIPULSARIUM_BUILD_FOLDER ""
#endif

namespace {

// The folder of the running program, with its links resolved.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    return folderOf(std::string(path, static_cast<std::size_t>(length)));
}

// Where this program's module is: the build folder's own for the program
// made there, else the install's, with the ".." of the way there taken off.
std::string modulePath() {
    std::string folder = programFolder();
    if (folder == TRIPULSARIUM_BUILD_FOLDER) return folder + "/" TRIPULSARIUM_PICTURE_MODULE;
    const std::string way = TRIPULSARIUM_PICTURE_MODULE_DIR "/";
    std::size_t start = 0;
    for (std::size_t slash; (slash = way.find('/', start)) != std::string::npos; start = slash + 1) {
        const std::string step = way.substr(start, slash - start);
        if (step == "..") {
            folder = folderOf(folder);
        } else if (!step.empty() && step != ".") {
            folder += (folder == "/" ? "" : "/") + step;
        }
    }
    return folder + (folder == "/" ? "" : "/") + TRIPULSARIUM_PICTURE_MODULE;
}

struct PictureModule {
    PictureEntry* entry = nullptr;
    std::string why;  // when there is no entry
};

PictureModule openModule() {
    PictureModule module;
    const std::string path = modulePath();
    const std::string name = quoteForMessage(path, Quoting::WhereNeeded, PATH_MAX);
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) == nullptr) {
        module.why = "cannot open the picture module: " + name + ": not found";
        return module;
    }
    const std::string reason = untrustedFileReason(real);
    if (!reason.empty()) {
        module.why = "will not load the picture module " + name + ": " + reason;
        return module;
    }
    void* handle = openSharedLibrary(real);
    if (handle == nullptr) {
        const char* failure = dlerror();
        module.why = "cannot open the picture module: " + std::string(failure != nullptr ? failure : name.c_str());
        return module;
    }
    // The module stays loaded: the program ends soon after, and pango's
    // threads and caches want no unloading under them.
    const int* interface = nullptr;
    lookUpSymbol(handle, PICTURE_INTERFACE_NAME, interface);
    if (interface == nullptr || *interface != PICTURE_INTERFACE) {
        module.why = "will not call the picture module " + name + ": it is of another build (interface " +
                     (interface != nullptr ? std::to_string(*interface) : std::string("unknown")) + ", not " +
                     std::to_string(PICTURE_INTERFACE) + ")";
        return module;
    }
    lookUpSymbol(handle, PICTURE_ENTRY_NAME, module.entry);
    if (module.entry == nullptr) module.why = "the picture module " + name + " lacks " + PICTURE_ENTRY_NAME;
    return module;
}

// Opened at the first call.
const PictureModule& pictureModule() {
    static const PictureModule module = openModule();
    return module;
}

}  // namespace

bool openPictureModule(std::string& why) {
    const PictureModule& module = pictureModule();
    why = module.why;
    return module.entry != nullptr;
}

void drawPictureThroughModule(const PictureRequest& request, PictureOutcome& outcome) {
    const PictureModule& module = pictureModule();
    outcome = PictureOutcome{};
    if (module.entry == nullptr) {
        outcome.status = PICTURE_FAILED;
        std::snprintf(outcome.text, sizeof outcome.text, "%s", module.why.c_str());
        return;
    }
    module.entry(&request, &outcome);
}
