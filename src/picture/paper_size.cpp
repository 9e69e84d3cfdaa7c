#include "picture/paper_size.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <paper.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* PAPER_FILE = "/etc/papersize";
constexpr std::size_t PAPER_FILE_BYTES = 4096;  // more than any paper file's name needs
// A4 in points.
constexpr double A4_WIDTH = 595.276, A4_HEIGHT = 841.89;
PaperSize a4() { return PaperSize{"a4", A4_WIDTH, A4_HEIGHT}; }

// The first word of the paper file that is not in a comment line; empty for
// a file that is not a regular one (a FIFO would hang its reader, /dev/zero
// feed it without end) or that names no paper.
std::string paperFileName(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "";
    struct stat file;
    std::string text;
    if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
        text.resize(PAPER_FILE_BYTES);
        const ssize_t got = read(fd, text.data(), text.size());
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    close(fd);
    constexpr const char* BLANKS = " \t\r\f\v";
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t end = std::min(text.find('\n', line), text.size());
        const std::size_t word = text.find_first_not_of(BLANKS, line);
        if (word < end && text[word] != '#') {
            return text.substr(word, std::min(text.find_first_of(BLANKS, word), end) - word);
        }
        line = end + 1;
    }
    return "";
}

// The name as libpaper's own lookup would find it: PAPERSIZE, else the
// file that PAPERCONF names, else /etc/papersize; read here so that only a
// regular file is read.
std::string systemPaperName() {
    const char* size = std::getenv("PAPERSIZE");
    if (size != nullptr && *size != '\0') return size;
    const char* file = std::getenv("PAPERCONF");
    return paperFileName(file != nullptr && *file != '\0' ? file : PAPER_FILE);
}

}  // namespace

PaperSize systemPaperSize() {
    // libpaper's own default, when nothing names a paper, need not be A4.
    const std::string name = systemPaperName();
    if (name.empty()) return a4();
    paperinit();
    PaperSize paper = a4();
    const struct paper* info = paperinfo(name.c_str());
    if (info != nullptr && paperpswidth(info) > 0 && paperpsheight(info) > 0) {
        paper = PaperSize{papername(info), paperpswidth(info), paperpsheight(info)};
    }
    paperdone();
    return paper;
}
