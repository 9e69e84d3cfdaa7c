#include "platform/picture/picture_module.h"

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

#ifndef TRIPULSARIUM_PICTURE_MODULE
#define TRIPULSARIUM_PICTURE_MODULE "tripulsarium-picture.so"
#define TRIPULSARIUM_PICTURE_MODULE_DIR "../lib/tripulsarium"
#endif

namespace {

// The folder of the running program, with its links resolved.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    std::string folder(path, static_cast<std::size_t>(length));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "." : folder.substr(0, slash);
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIPULSARIUM_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TRIPULSARIUM_LEAK_CHECKED)
// pango keeps the fonts it has matched for as long as the process lives, in
// fontconfig patterns held where the leak checker does not look; they are
// neither the program's nor the module's to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Quietly: standard error holds only what the program says.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

void drawPictureThroughModule(const PictureRequest& request, PictureOutcome& outcome) {
    const std::string folder = programFolder();
    const std::string installed = folder + "/" TRIPULSARIUM_PICTURE_MODULE_DIR "/" TRIPULSARIUM_PICTURE_MODULE;
    void* module = nullptr;
    for (const std::string& path : {folder + "/" TRIPULSARIUM_PICTURE_MODULE, installed}) {
        if (access(path.c_str(), F_OK) != 0) continue;
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        break;
    }
    outcome = PictureOutcome{};
    outcome.status = PICTURE_FAILED;
    if (module == nullptr) {
        const char* why = dlerror();
        std::snprintf(outcome.text, sizeof outcome.text, "cannot open the picture module: %s",
                      why != nullptr ? why : (installed + ": not found").c_str());
        return;
    }
    auto* entry = reinterpret_cast<PictureEntry*>(dlsym(module, PICTURE_ENTRY_NAME));
    if (entry == nullptr) {
        std::snprintf(outcome.text, sizeof outcome.text, "the picture module lacks %s", PICTURE_ENTRY_NAME);
        return;
    }
    entry(&request, &outcome);
    // The module stays loaded: the program ends soon after, and pango's
    // threads and caches want no unloading under them.
}
