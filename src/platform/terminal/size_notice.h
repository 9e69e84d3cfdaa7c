// The notice for a terminal under 80 x 25: its words laid out to be read at
// every size down to 20 x 2, centred, with the terminal's current size.
#pragma once
#include <string>
#include <vector>

struct NoticeLine {
    int row;     // 1-based
    int column;  // 1-based
    std::string text;
};

// The lines of the notice on a terminal of the given size: the long form
// ("Please enlarge the terminal to 80 x 25 (now 80 x 24)") where it fits,
// else a short one, wrapped at blanks and centred both ways.
std::vector<NoticeLine> sizeNoticeLines(int rows, int columns);
