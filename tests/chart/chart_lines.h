// The expected text of chart lines for the chart tests: the legend, the
// header and day lines built from a date part and the three cycle columns.
#pragma once
#include <string>
#include <vector>

struct ExpectedDay {
    const char* weekday;
    int day;
    int physical, sensitivity, intellectual;  // 0 for a cycle not drawn
};

// The date part padded to column 18, then columns 19 to 65: the first cycle
// on each column, else X in column 40, else a space.
inline std::string dayLine(const std::string& datePart, int physical, int sensitivity, int intellectual) {
    std::string line = datePart + std::string(18 - datePart.size(), ' ');
    for (int k = 19; k <= 65; ++k) {
        char symbol = k == 40 ? 'X' : ' ';
        if (k == intellectual) symbol = 'I';
        if (k == sensitivity) symbol = 'S';
        if (k == physical) symbol = 'P';
        line += symbol;
    }
    return line;
}

inline std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// 3,5,1989 for 10 days, born 1,12,1988: the day counts 418 to 427.
inline const std::vector<ExpectedDay> ROAD_DAYS = {
    {"Sun", 5, 59, 36, 28},  {"Mon", 6, 61, 39, 26},  {"Tue", 7, 61, 44, 26},  {"Wed", 8, 60, 48, 26},
    {"Thu", 9, 58, 51, 26},  {"Fri", 10, 55, 55, 27}, {"Sat", 11, 51, 58, 29}, {"Sun", 12, 46, 60, 31},
    {"Mon", 13, 41, 61, 34}, {"Tue", 14, 36, 62, 37},
};
