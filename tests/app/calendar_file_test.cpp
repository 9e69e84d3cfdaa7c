// The iCalendar file's own rules (folding, escaping) and its events against
// the CSV of the same chart.
#include "app/calendar_file.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/batch_output.h"

namespace {

// Asks for the chart as text with the time stamp pinned, so that texts from separate calls can be
// compared whole. The parameters come in another order than batchRequest takes them: the format is
// first here and fourth there.
std::string chartOf(BatchFormat format, ChartDate start, ChartDate birth, float days,
                    CycleSelection selection = CycleSelection::All) {
    BatchRequest request = batchRequest(start, birth, days, format, selection);
    // TheWholeFileOfAShortChart spells out this value in its DTSTAMP line, so the two must change
    // together.
    request.timeStamp = "20270104T120000Z";
    return writtenBatchChart(request);
}

// Every line of 1 to 200 octets: no folded line longer than 75 octets, each
// continuation begins with one blank, and unfolding gives the line back.
TEST(CalendarFile, FoldsEveryLengthAt75Octets) {
    // 200 octets need at least three lines, since a first line of 75 and a continuation of 74
    // after its blank hold only 149. The loop therefore also covers a fold after a fold.
    for (std::size_t length = 1; length <= 200; ++length) {
        std::string line;
        // The letters hold no blank, so a blank at the head of a part can only come from the
        // folding.
        for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('a' + i % 26);
        const std::string folded = foldedLine(line);
        // With fewer than two characters, size() - 2 would wrap around and substr would throw, so
        // the test stops here instead.
        ASSERT_GE(folded.size(), 2u);
        EXPECT_EQ(folded.substr(folded.size() - 2), "\r\n");
        std::string unfolded;
        std::size_t start = 0;
        // Each pass takes the text up to the next CR LF. After the last one start equals the size,
        // find returns npos and the loop ends.
        for (std::size_t end; (end = folded.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string part = folded.substr(start, end - start);
            EXPECT_LE(part.size(), 75u) << length;
            if (start > 0) {
                // Stops before substr(1), which would throw on an empty part; part[0] of an empty
                // const string is the terminating null and fails the comparison.
                ASSERT_EQ(part[0], ' ') << length;
                unfolded += part.substr(1);
            } else {
                unfolded += part;
            }
        }
        EXPECT_EQ(unfolded, line);
        // Only an unfolded line grows by just its CR LF: 75 octets give 77, while 76 give at least
        // 81 with a second CR LF and a blank. A fold made too early fails here as well.
        EXPECT_EQ(folded.size() == line.size() + 2, length <= 75) << length;
    }
    // A character of several octets stays on one line.
    const std::string wide = std::string(74, 'a') + "\xc3\xa9" + "b";
    // After 74 letters one octet is free but the character needs two, so the fold comes before it.
    // The literal is split before "b" because b is a hex digit and would be read as part of the
    // \xa9 escape.
    EXPECT_EQ(foldedLine(wide), std::string(74, 'a') + "\r\n \xc3\xa9" + "b\r\n");
}

TEST(CalendarFile, EscapesText) {
    EXPECT_EQ(escapedText("Birthday, 39"), "Birthday\\, 39");
    // The backslash already in the text is doubled once, and those added for the semicolon and the
    // newline are not doubled again. The newline becomes two characters, a backslash and an n.
    EXPECT_EQ(escapedText("a;b\\c\nd"), "a\\;b\\\\c\\nd");
    EXPECT_EQ(escapedText("plain"), "plain");
}

// The events: one for each critical day of each selected cycle that the
// CSV marks, one for each birthday, on its day, with UIDs that differ from
// each other and come again when the chart is made again.
TEST(CalendarFile, AnEventForEachCriticalDayAndBirthday) {
    for (const CycleSelection selection :
         {CycleSelection::All, CycleSelection::Physical, CycleSelection::Sensitivity, CycleSelection::Intellectual}) {
        // The 800 days run from 20 December 1987 to 26 February 1990. They begin before the birth
        // and hold three birthdays, the day of birth itself included.
        const std::string ics = chartOf(BatchFormat::Ics, {12, 20, 1987}, {1, 12, 1988}, 800, selection);
        const std::string csv = chartOf(BatchFormat::Csv, {12, 20, 1987}, {1, 12, 1988}, 800, selection);
        // Multisets keep duplicates, so an event written twice for one day makes the comparison
        // fail.
        std::multiset<std::string> expected, found;
        std::istringstream rows(csv);
        std::string row, header;
        std::getline(rows, header);
        std::vector<std::string> names;
        // Reads the cycle names from the header, each being the text between a comma and
        // "_critical". Their order gives the index c used for the rows below.
        for (std::size_t at = 0; (at = header.find("_critical", at)) != std::string::npos; ++at) {
            const std::size_t start = header.rfind(',', at) + 1;
            names.push_back(header.substr(start, at - start));
        }
        while (std::getline(rows, row)) {
            std::vector<std::string> fields;
            // getline takes off the LF only; one more character is cut here, so that a CR before
            // it does not cling to the last field.
            std::istringstream parts(row.substr(0, row.size() - 1));
            for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
            const std::string date = fields[0].substr(0, 4) + fields[0].substr(5, 2) + fields[0].substr(8, 2);
            for (std::size_t c = 0; c < names.size(); ++c) {
                // The critical flags stand three columns apart, at fields 5, 8 and 11 when there
                // are three cycles. A change to the CSV's columns must be followed here.
                if (fields[5 + 3 * c] == "true") expected.insert(date + " " + names[c]);
            }
            if (fields[0].substr(5) == "01-12" && fields[0] >= "1988-01-12") expected.insert(date + " birthday");
        }
        std::set<std::string> uids;
        std::istringstream lines(ics);
        std::string line, date, uid;
        for (; std::getline(lines, line);) {
            // back() on an empty string is undefined, so this check has to come first.
            ASSERT_FALSE(line.empty());
            ASSERT_EQ(line.back(), '\r') << "a line without CR LF: " << line;
            line.pop_back();
            EXPECT_LE(line.size(), 75u) << line;
            if (line.starts_with("DTSTART;VALUE=DATE:")) date = line.substr(19);
            if (line.starts_with("UID:")) uid = line.substr(4);
            // The event is recorded at its summary with the date and UID read last, so both must
            // stand above SUMMARY within the event.
            if (line.starts_with("SUMMARY:")) {
                const std::string summary = line.substr(8);
                // A summary of another wording keeps its text behind a "?", which matches nothing
                // expected and shows up in the failure message.
                const std::string kind = summary.starts_with("Birthday\\, ")      ? "birthday"
                                         : summary == "Physical critical day"     ? "physical"
                                         : summary == "Sensitivity critical day"  ? "sensitivity"
                                         : summary == "Intellectual critical day" ? "intellectual"
                                                                                  : "?" + summary;
                found.insert(date + " " + kind);
                EXPECT_TRUE(uids.insert(uid).second) << "a UID twice: " << uid;
            }
        }
        EXPECT_EQ(found, expected);
        // Two empty sets would also be equal; this makes sure that there were events to compare.
        EXPECT_GT(found.size(), 40u);
        EXPECT_EQ(chartOf(BatchFormat::Ics, {12, 20, 1987}, {1, 12, 1988}, 800, selection), ics) << "made again";
    }
}

// A person named with --who is named in the summaries and the UIDs, so
// that two people of the same birth date share a calendar.
TEST(CalendarFile, ThePersonNamed) {
    BatchRequest request = batchRequest({1, 10, 2027}, {1, 12, 1988}, 3, BatchFormat::Ics);
    request.timeStamp = "20270104T120000Z";
    request.person = "anna";
    const std::string ics = writtenBatchChart(request);
    // The CR LF on both sides pins the entire line, so nothing may follow the name. The age is
    // 2027 - 1988 = 39.
    EXPECT_NE(ics.find("\r\nSUMMARY:Birthday\\, 39 (anna)\r\n"), std::string::npos) << ics;
    EXPECT_NE(ics.find("\r\nUID:birthday-20270112-born-1988-01-12-anna@tripulsarium\r\n"), std::string::npos) << ics;
    EXPECT_NE(ics.find("\r\nX-WR-CALNAME:Biorhythm of the birth on 1988-01-12 (anna)\r\n"), std::string::npos);
}

TEST(CalendarFile, TheWholeFileOfAShortChart) {
    // The birthday falls on the last of the three days, and no cycle has a critical day among
    // them, so the file holds a single event. The version macro must be a string literal, as it is
    // joined to its neighbours by the compiler.
    EXPECT_EQ(chartOf(BatchFormat::Ics, {1, 10, 2027}, {1, 12, 1988}, 3, CycleSelection::All),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
              "PRODID:-//TRIPULSARIUM developers//tripulsarium " TRIPULSARIUM_TEST_VERSION
              "//EN\r\n"
              "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n"
              "X-WR-CALNAME:Biorhythm of the birth on 1988-01-12\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:birthday-20270112-born-1988-01-12@tripulsarium\r\n"
              "DTSTAMP:20270104T120000Z\r\n"
              "DTSTART;VALUE=DATE:20270112\r\n"
              "SUMMARY:Birthday\\, 39\r\n"
              "DESCRIPTION:Birthday 39 of the birth on 1988-01-12.\r\n"
              "TRANSP:TRANSPARENT\r\n"
              "END:VEVENT\r\n"
              "END:VCALENDAR\r\n");
}

}  // namespace
