// The texts of a day line's date part, made once for a chart: the weekdays'
// and months' three letters, the number texts of the days 1 to 31, and the
// text of the last year written, made again when the year changes. Any other
// weekday, month or day is worked out as the line asks. Each lookup takes a
// day line's value stepped in integers (within the tables) or in single
// precision.
#pragma once
#include <cstdint>
#include <cstring>

#include "calendar/date_texts.h"
#include "calendar/number_width.h"
#include "console/number_format.h"
#include "state/program_state.h"

struct LineTexts {
    const char* weekdayLetters[7];
    const char* monthLetters[13];  // of the months 1 to 12
    std::uint8_t dayLength[32];
    char dayText[32][NUMBER_TEXT_ROOM];  // blanks after the text
    float year = NO_LENGTH_KEY;
    int yearLength = 0;
    char yearText[NUMBER_TEXT_ROOM];  // blanks after the text
};

void makeLineTexts(LineTexts& texts);

// weekdayAbbrevLetters(weekday + 1).
inline const char* weekdayLetters(const LineTexts& texts, float weekday) {
    std::int32_t whole = 0;
    return wholeWithin(weekday, 0, 6, whole) ? texts.weekdayLetters[whole] : weekdayAbbrevLetters(weekday + 1);
}
inline const char* weekdayLetters(const LineTexts& texts, std::int32_t weekday) {
    return texts.weekdayLetters[weekday];
}

// monthAbbrevLetters(month).
inline const char* monthLetters(const LineTexts&, float month) { return monthAbbrevLetters(month); }
inline const char* monthLetters(const LineTexts& texts, std::int32_t month) { return texts.monthLetters[month]; }

// formatNumberInto(day, out), with its room of NUMBER_TEXT_ROOM; a day of
// the tables fills the room, blanks after its text.
inline int putDayText(const LineTexts& texts, float day, char* out) {
    std::int32_t whole = 0;
    if (!wholeWithin(day, 1, 31, whole)) return formatNumberInto(day, out);
    std::memcpy(out, texts.dayText[whole], NUMBER_TEXT_ROOM);
    return texts.dayLength[whole];
}
inline int putDayText(const LineTexts& texts, std::int32_t day, char* out) {
    std::memcpy(out, texts.dayText[day], NUMBER_TEXT_ROOM);
    return texts.dayLength[day];
}

// The year's text made for year.
void noteYear(LineTexts& texts, float year);

// formatNumberInto(year, out) the same way, from the text of the last year.
inline int putYearText(LineTexts& texts, float year, char* out) {
    if (!(year == texts.year)) noteYear(texts, year);
    std::memcpy(out, texts.yearText, NUMBER_TEXT_ROOM);
    return texts.yearLength;
}
