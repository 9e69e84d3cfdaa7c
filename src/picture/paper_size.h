// The system's paper, as libpaper names it (PAPERSIZE, the file PAPERCONF
// names, /etc/papersize), A4 where nothing names one.
#pragma once
#include <string>

struct PaperSize {
    std::string name;
    double width = 0, height = 0;  // in points, upright
};

PaperSize systemPaperSize();
