// The listing after one refused byte, from the layout of its lines.
#include "support/listing_recovery.h"

namespace {

constexpr std::size_t PLOT_START = 18;      // columns 1 to 18 hold the date part
constexpr std::size_t LINE_END_START = 65;  // after column 65 comes the line end
constexpr const char* WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool isDayLine(const std::string& line) {
    if (line.size() != LINE_END_START + 2 || line.compare(3, 2, "  ") != 0) return false;
    for (const char* weekday : WEEKDAYS) {
        if (line.compare(0, 3, weekday) == 0) return true;
    }
    return false;
}

// The end of the day and year: two numbers from offset 8, each a sign
// position, digits and a trailing blank.
std::size_t dateEnd(const std::string& line) {
    std::size_t at = 8;
    for (int number = 0; number < 2; ++number) {
        ++at;  // the sign position
        while (at < line.size() && line[at] != ' ') ++at;
        ++at;  // the trailing blank
    }
    return at;
}

}  // namespace

std::string listingAfterRefusal(const std::string& clean, std::size_t refused) {
    std::size_t start = 0;  // of the line holding the refused byte
    for (;;) {
        const std::size_t end = clean.find("\r\n", start);
        if (end == std::string::npos || end + 2 > refused) break;
        start = end + 2;
    }
    const std::size_t length = clean.find("\r\n", start) + 2 - start;
    const std::string line = clean.substr(start, length);
    const std::size_t offset = refused - start;
    const std::string before = clean.substr(0, start);
    const std::string after = clean.substr(start + length);
    if (!isDayLine(line)) return clean.substr(0, refused) + clean.substr(start);  // one step
    if (offset >= LINE_END_START) return clean.substr(0, refused) + clean.substr(start + LINE_END_START);
    const std::size_t datePart = dateEnd(line);
    if (offset >= datePart) return clean;  // a move or a symbol, in place again
    std::size_t stepStart = 0;
    for (std::size_t s : {std::size_t{3}, std::size_t{5}, std::size_t{8}}) {
        if (s <= offset) stepStart = s;
    }
    const std::string date = line.substr(0, offset) + line.substr(stepStart, datePart - stepStart);
    const std::string toPlot =
        date.size() <= PLOT_START ? std::string(PLOT_START - date.size(), ' ') : "\r\n" + std::string(PLOT_START, ' ');
    return before + date + toPlot + line.substr(PLOT_START) + after;
}
