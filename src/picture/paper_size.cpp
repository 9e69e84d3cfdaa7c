#include "picture/paper_size.h"

#include <cstdlib>
#include <paper.h>
#include <unistd.h>

namespace {

constexpr const char* PAPER_FILE = "/etc/papersize";
// A4 in points.
constexpr double A4_WIDTH = 595.276, A4_HEIGHT = 841.89;
PaperSize a4() { return PaperSize{"a4", A4_WIDTH, A4_HEIGHT}; }

// libpaper falls back on its own built-in paper when nothing is set, which
// need not be A4.
bool paperIsSet() {
    const char* size = std::getenv("PAPERSIZE");
    const char* file = std::getenv("PAPERCONF");
    return (size != nullptr && *size != '\0') || (file != nullptr && *file != '\0') || access(PAPER_FILE, R_OK) == 0;
}

}  // namespace

PaperSize systemPaperSize() {
    if (!paperIsSet()) return a4();
    paperinit();
    PaperSize paper = a4();
    char* name = systempapername();
    const struct paper* info = name != nullptr ? paperinfo(name) : nullptr;
    if (info != nullptr && paperpswidth(info) > 0 && paperpsheight(info) > 0) {
        paper = PaperSize{papername(info), paperpswidth(info), paperpsheight(info)};
    }
    std::free(name);
    paperdone();
    return paper;
}
