// The texts of a day line's date part that come from a few values, made once
// for a chart: the weekdays' and months' three letters and the number texts
// of the days 1 to 31. Any other weekday, month or day is worked out as the
// line asks.
#pragma once
#include <cstdint>
#include <cstring>

#include "calendar/date_texts.h"
#include "calendar/number_width.h"
#include "console/number_format.h"

struct DatePartTexts {
    const char* weekdayLetters[7];
    const char* monthLetters[13];  // of the months 1 to 12
    std::uint8_t dayLength[32];
    char dayText[32][NUMBER_TEXT_ROOM];  // blanks after the text
};

void makeDatePartTexts(DatePartTexts& texts);

// weekdayAbbrevLetters(rowWeekday + 1).
inline const char* rowWeekdayLetters(const DatePartTexts& texts, float rowWeekday) {
    std::int32_t whole = 0;
    return wholeWithin(rowWeekday, 0, 6, whole) ? texts.weekdayLetters[whole] : weekdayAbbrevLetters(rowWeekday + 1);
}

// The same for a weekday of a line stepped in integers, 0..6.
inline const char* rowWeekdayLetters(const DatePartTexts& texts, std::int32_t rowWeekday) {
    return texts.weekdayLetters[rowWeekday];
}

// formatNumberInto(rowDay, out), with its room of NUMBER_TEXT_ROOM; a day of
// the tables fills the room, blanks after its text.
inline int putRowDayText(const DatePartTexts& texts, float rowDay, char* out) {
    std::int32_t whole = 0;
    if (!wholeWithin(rowDay, 1, 31, whole)) return formatNumberInto(rowDay, out);
    std::memcpy(out, texts.dayText[whole], NUMBER_TEXT_ROOM);
    return texts.dayLength[whole];
}

// The same for a day of a line stepped in integers, 1..31.
inline int putRowDayText(const DatePartTexts& texts, std::int32_t rowDay, char* out) {
    std::memcpy(out, texts.dayText[rowDay], NUMBER_TEXT_ROOM);
    return texts.dayLength[rowDay];
}
