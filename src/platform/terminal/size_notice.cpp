// The layout of the notice for a small terminal.
#include "platform/terminal/size_notice.h"

namespace {

// The notice's words; a size is one word, never split over two lines. The
// long form is "Please enlarge the terminal to 80 x 25" and the size.
const std::vector<std::string> LONG_WORDS = {"Please", "enlarge", "the", "terminal", "to", "80 x 25"};
const std::vector<std::string> SHORT_WORDS = {"Enlarge", "to", "80 x 25"};

// The words wrapped into lines of at most width characters; a word longer
// than the width is cut.
std::vector<std::string> wrapped(std::vector<std::string> words, const std::string& last, int width) {
    words.push_back(last);
    std::vector<std::string> lines;
    const std::size_t room = width > 0 ? static_cast<std::size_t>(width) : 0;
    for (std::string word : words) {
        if (word.size() > room) word.resize(room);
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= room) {
            lines.back() += ' ';
            lines.back() += word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

}  // namespace

std::vector<NoticeLine> sizeNoticeLines(int rows, int columns) {
    std::string size = "(now " + std::to_string(columns) + " x " + std::to_string(rows) + ")";
    std::vector<std::string> lines = wrapped(LONG_WORDS, size, columns);
    if (static_cast<int>(lines.size()) > rows) lines = wrapped(SHORT_WORDS, size, columns);
    if (static_cast<int>(lines.size()) > rows) lines.resize(rows > 0 ? static_cast<std::size_t>(rows) : 0);
    std::vector<NoticeLine> placed;
    const int top = (rows - static_cast<int>(lines.size())) / 2 + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int length = static_cast<int>(lines[i].size());
        placed.push_back(NoticeLine{top + static_cast<int>(i), (columns - length) / 2 + 1, lines[i]});
    }
    return placed;
}
