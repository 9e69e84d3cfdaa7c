/*
 * Turns the days of a chart into iCalendar text in the caller's output buffer. writeCalendarFile
 * writes the calendar header, lets walkChart hand it the days one by one, and writes the closing
 * line once the walk is over. Each event goes through appendEvent, which escapes the free text,
 * folds the long lines and adds the event to the buffer in one piece. The birth date and the
 * person are put into text once, before the walk, and shared by the events.
 */
#include "app/calendar_file.h"

#include <cstdio>

#include "app/batch_formats.h"
#include "app/usage_text.h"
#include "chart/cycles.h"
#include "chart/day_walk.h"
#include "console/number_format.h"
#include "console/output_buffer.h"

namespace {

constexpr std::size_t FOLD_OCTETS = 75;
constexpr const char* UID_DOMAIN = "@tripulsarium";

// YYYYMMDD of a day of the walk (a whole date of the years 1 to 9999, as
// the request was checked).
template <typename Number>
std::string basicDate(const DayLine<Number>& day) {
    // Three ints of at most eleven characters each need 33 bytes and the closing null, so 40 hold
    // any values. The zero padding keeps the date at eight digits: year 988, month 1, day 12 gives
    // 09880112.
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(day.year), static_cast<int>(day.month),
                  static_cast<int>(day.day));
    return text;
}

struct EventText {
    std::string uid;
    std::string summary;
    std::string description;
};

void appendEvent(OutputBuffer& out, const std::string& timeStamp, const std::string& date, const EventText& event) {
    std::string lines = "BEGIN:VEVENT\r\n";
    lines += foldedLine("UID:" + event.uid);
    // DTSTAMP and DTSTART are not folded: with a 16-character stamp and an 8-digit date they take
    // 24 and 27 octets.
    lines += "DTSTAMP:" + timeStamp + "\r\n";
    lines += "DTSTART;VALUE=DATE:" + date + "\r\n";
    // Escaping comes before folding: the other way round, the line breaks that folding puts in
    // would be escaped as text, and the added backslashes could push a line past its limit.
    lines += foldedLine("SUMMARY:" + escapedText(event.summary));
    lines += foldedLine("DESCRIPTION:" + escapedText(event.description));
    // A day to know about, not one that is taken.
    lines += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
    appendOutput(out, lines);
}

}  // namespace

std::string foldedLine(const std::string& line) {
    std::string folded;
    std::size_t at = 0;
    std::size_t room = FOLD_OCTETS;
    // An ASCII line of 200 octets comes out as pieces of 75, 74 and 51; one of exactly 75 skips
    // the loop and stays whole.
    while (line.size() - at > room) {
        // A UTF-8 character is never split: a continuation byte starts no
        // line.
        std::size_t cut = at + room;
        while (cut > at + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        folded.append(line, at, cut - at);
        folded += "\r\n ";
        at = cut;
        room = FOLD_OCTETS - 1;  // the blank counts
    }
    folded.append(line, at, std::string::npos);
    folded += "\r\n";
    return folded;
}

std::string escapedText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == ';' || c == ',') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void writeCalendarFile(ProgramState& state, const std::string& timeStamp, const std::string& person,
                       OutputBuffer& out) {
    const std::string birth = dateText(state.birthMonth, state.birthDay, state.birthYear);
    appendOutput(out, std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                  "PRODID:-//TRIPULSARIUM developers//tripulsarium ") +
                          programVersion() + "//EN\r\nCALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n");
    const std::string whose = person.empty() ? "" : " (" + person + ")";
    appendOutput(out, foldedLine("X-WR-CALNAME:" + escapedText("Biorhythm of the birth on " + birth + whose)));
    // The UIDs name the birth date (and person), the kind of event and its
    // day: the same chart (or one of another span that shares the day)
    // gives the same.
    const std::string born = "-born-" + birth + (person.empty() ? "" : "-" + person) + UID_DOMAIN;
    walkChart(state, [&]<typename Number>(const DayLine<Number>& day, std::uint64_t) {
        const std::string date = basicDate(day);
        const std::string count = countText(static_cast<float>(day.dayCount));
        for (int c = 0; c < CYCLE_COUNT; ++c) {
            const Cycle& cycle = CYCLES[c];
            // Tested for each cycle by itself, so a day on which two selected cycles cross zero
            // gives two events, told apart by the field name at the front of the UID.
            if (!isSelected(state.selection, c) || !isCriticalDay(static_cast<double>(day.dayCount), cycle.period)) {
                continue;
            }
            appendEvent(out, timeStamp, date,
                        {std::string(cycle.fieldName) + "-critical-" + date + born,
                         std::string(cycle.name) + " critical day" + whose,
                         "The " + std::string(cycle.fieldName) + " cycle (" + bareNumberText(cycle.period) +
                             " days) crosses zero: day " + count + " since the birth on " + birth + "."});
        }
        if (day.birthday) {
            const std::string age = bareNumberText(birthdayAgeIn(state, static_cast<float>(day.year)));
            appendEvent(out, timeStamp, date,
                        {"birthday-" + date + born, "Birthday, " + age + whose,
                         "Birthday " + age + " of the birth on " + birth + "."});
        }
    });
    appendOutput(out, "END:VCALENDAR\r\n");
}
