/*
 * Fills the tables that the day line lookups copy their date texts from.
 */
#include "chart/line_texts.h"

void makeLineTexts(LineTexts& texts) {
    for (int weekday = 0; weekday < 7; ++weekday) {
        // Stored from 0, but looked up from 1.
        texts.weekdayLetters[weekday] = weekdayAbbrevLetters(static_cast<float>(weekday + 1));
    }
    texts.monthLetters[0] = nullptr;
    for (int month = 1; month <= 12; ++month) texts.monthLetters[month] = monthAbbrevLetters(static_cast<float>(month));
    for (int day = 1; day <= 31; ++day) {
        // putDayText copies the whole room, so blanks must follow the text.
        std::memset(texts.dayText[day], ' ', NUMBER_TEXT_ROOM);
        texts.dayLength[day] = static_cast<std::uint8_t>(formatNumberInto(static_cast<float>(day), texts.dayText[day]));
    }
}

void noteYear(LineTexts& texts, float year) {
    texts.year = year;
    // Otherwise a shorter text would keep the previous year's tail.
    std::memset(texts.yearText, ' ', NUMBER_TEXT_ROOM);
    texts.yearLength = formatNumberInto(year, texts.yearText);
}
