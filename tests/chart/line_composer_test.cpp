#include "chart/line_composer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_lines.h"

namespace {

// Friday, 15 January 1988 (weekday remainder 2), its cycles in columns 30,
// 44 and 58.
template <typename Number>
DayLine<Number> fridayLine(Number year, bool birthday = false) {
    return DayLine<Number>{.month = 1,
                           .day = 15,
                           .year = year,
                           .weekday = 2,
                           .dayCount = 100,
                           .birthday = birthday,
                           .wholeCount = true,
                           .remainder = {8, 16, 1},
                           .column = {30, 44, 58}};
}

struct Composed {
    std::string text;
    std::vector<int> stepEnds;
};

template <typename Number>
Composed compose(const LineLayout& layout, const DayLine<Number>& line, LineStart start = {}) {
    ProgramState state;
    state.birthYear = 1960;
    LineTexts texts;
    makeLineTexts(texts);
    char room[LINE_COMPOSE_ROOM];
    std::uint8_t ends[MOST_LINE_STEPS];
    const ComposedLine composed = composeDayLine(layout, texts, state, line, start, room, ends);
    return Composed{std::string(room, composed.end), std::vector<int>(ends, ends + composed.steps)};
}

const std::string PLOT = dayLine("", 30, 44, 58).substr(18);  // columns 19 to 65
const std::string PRINTED_DATE = "Fri  Jan 15  1988 ";        // columns 1 to 18
const std::string BANNER = "--- HAPPY  28  BIRTHDAY ---";

TEST(LineComposer, EachLayoutsDayLine) {
    for (const bool whole : {true, false}) {
        const auto text = [&](const LineLayout& layout, bool birthday = false) {
            return whole ? compose(layout, fridayLine<std::int32_t>(1988, birthday)).text
                         : compose(layout, fridayLine<float>(1988, birthday)).text;
        };
        // The screen: the weekday and the day, the row up to its rightmost
        // symbol.
        EXPECT_EQ(text(SCREEN_LAYOUT), trimmed(dayLine("Fri 15 ", 30, 44, 58)) + "\n");
        // The printer and the text: the full date, then the plot area.
        EXPECT_EQ(text(PRINTER_LAYOUT), PRINTED_DATE + PLOT + "\r\n");
        EXPECT_EQ(text(TEXT_LAYOUT), PRINTED_DATE + PLOT + "\n");
        // The banner above a birthday's line: from column 28 on the screen,
        // after 28 spaces and with an empty line on the printer.
        EXPECT_EQ(text(SCREEN_LAYOUT, true), std::string(27, ' ') + BANNER + "\n" + text(SCREEN_LAYOUT));
        EXPECT_EQ(text(PRINTER_LAYOUT, true), std::string(28, ' ') + BANNER + "\r\n\r\n" + text(PRINTER_LAYOUT));
    }
}

// The date part of a four-digit year fills columns 1 to 18: the move to
// column 19 writes nothing and is a step all the same. A two-digit year
// leaves it two spaces; a five-digit one passes column 18, and the move
// starts a line of its own.
TEST(LineComposer, PrinterStepEndsFollowItsSteps) {
    std::vector<int> expected = {3, 5, 8, 18, 18};  // weekday, separator, month, day and year, move
    for (int column = 19; column <= 65; ++column) expected.push_back(column);
    expected.push_back(67);  // the line end
    EXPECT_EQ(compose(PRINTER_LAYOUT, fridayLine<std::int32_t>(1988)).stepEnds, expected);

    const Composed shortYear = compose(PRINTER_LAYOUT, fridayLine<std::int32_t>(88));
    EXPECT_EQ(shortYear.text, dayLine("Fri  Jan 15  88 ", 30, 44, 58) + "\r\n");
    expected[3] = 16;
    EXPECT_EQ(shortYear.stepEnds, expected);

    const Composed longYear = compose(PRINTER_LAYOUT, fridayLine<std::int32_t>(10000));
    EXPECT_EQ(longYear.text, "Fri  Jan 15  10000 \r\n" + std::string(18, ' ') + PLOT + "\r\n");
    EXPECT_EQ(std::vector<int>(longYear.stepEnds.begin() + 3, longYear.stepEnds.begin() + 6),
              (std::vector<int>{19, 19 + 2 + 18, 19 + 2 + 18 + 1}));

    const Composed banner = compose(PRINTER_LAYOUT, fridayLine<std::int32_t>(1988, true));
    ASSERT_EQ(banner.stepEnds.size(), expected.size() + 2);
    EXPECT_EQ(banner.stepEnds[0], 28 + static_cast<int>(BANNER.size()) + 2);
    EXPECT_EQ(banner.stepEnds[1], banner.stepEnds[0] + 2);
}

// Composed from a step and the column the printer is at, a line is what its
// steps write from there: a repeated date step moves the rest of the date
// part on, the move to column 19 pads to it or starts a new line.
TEST(LineComposer, FromAStepAtAColumn) {
    const DayLine<std::int32_t> line = fridayLine<std::int32_t>(1988);
    const std::string pad = std::string(18, ' ');
    const struct {
        std::size_t step;
        int column;
        std::string expected;
    } cases[] = {
        {0, 0, PRINTED_DATE + PLOT + "\r\n"},
        {0, 2, PRINTED_DATE + "\r\n" + pad + PLOT + "\r\n"},  // "Fr" taken already: ends in column 20
        {1, 3, "  Jan 15  1988 " + PLOT + "\r\n"},            // the separator from column 3 on
        {3, 12, " 15  1988 \r\n" + pad + PLOT + "\r\n"},      // the day and year from column 12
        {4, 10, std::string(8, ' ') + PLOT + "\r\n"},         // the move from column 10
        {4, 20, "\r\n" + pad + PLOT + "\r\n"},                // the move from past column 18
        {5 + 11, 29, PLOT.substr(11) + "\r\n"},               // plot column 30 on
        {5 + 47, 65, "\r\n"},                                 // the line end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compose(PRINTER_LAYOUT, line, LineStart{c.step, c.column}).text, c.expected)
            << c.step << " " << c.column;
    }
    // On a birthday the banner and its empty line come first.
    const DayLine<std::int32_t> birthday = fridayLine<std::int32_t>(1988, true);
    EXPECT_EQ(compose(PRINTER_LAYOUT, birthday, LineStart{1, 5}).text, "\r\n" + cases[0].expected);
    EXPECT_EQ(compose(PRINTER_LAYOUT, birthday, LineStart{2, 2}).text, cases[1].expected);
}

TEST(LineComposer, HeaderAndClosingLines) {
    const auto lines = [](const LineLayout& layout, auto composeLine, std::size_t count) {
        std::string text;
        for (std::size_t index = 0; index < count; ++index) {
            char room[LINE_COMPOSE_ROOM];
            text.append(room, composeLine(layout, index, room));
        }
        return text;
    };
    EXPECT_EQ(lines(SCREEN_LAYOUT, composeHeaderLine, headerLineCount(SCREEN_LAYOUT)),
              std::string(36, ' ') + "SYMBOLS\n" + std::string(36, ' ') + "-------\n" + std::string(26, ' ') +
                  "X... CENTER LINE\n" + std::string(26, ' ') + "P... PHYSICAL (23-DAYS)\n" + std::string(26, ' ') +
                  "S... SENSITIVITY (28-DAYS)\n" + std::string(26, ' ') + "I... INTELLECTUAL (33-DAYS)\n\n\n" + "DATE" +
                  std::string(19, ' ') + "(-)" + std::string(12, ' ') + "(X)" + std::string(14, ' ') + "(+)\n\n");
    const auto printed = [](const std::string& end) {
        return std::string(36, ' ') + "SYMBOLS" + end + std::string(36, ' ') + "-------" + end + std::string(28, ' ') +
               "X... CENTER LINE" + end + std::string(28, ' ') + "P... PHYSICAL (23-DAYS)" + end +
               std::string(28, ' ') + "S... SENSITIVITY (28-DAYS)" + end + std::string(28, ' ') +
               "I... INTELLECTUAL (33-DAYS)" + end + end + end + std::string(7, ' ') + "DATE" + std::string(9, ' ') +
               "(-)" + std::string(18, ' ') + "(X)" + std::string(18, ' ') + "(+)" + end + end + end;
    };
    EXPECT_EQ(lines(PRINTER_LAYOUT, composeHeaderLine, headerLineCount(PRINTER_LAYOUT)), printed("\r\n"));
    EXPECT_EQ(lines(TEXT_LAYOUT, composeHeaderLine, headerLineCount(TEXT_LAYOUT)), printed("\n"));
    EXPECT_EQ(lines(SCREEN_LAYOUT, composeClosingLine, SCREEN_LAYOUT.closingLineCount),
              "\n" + std::string(27, ' ') + "Press RETURN to continue\n");
    EXPECT_EQ(lines(PRINTER_LAYOUT, composeClosingLine, PRINTER_LAYOUT.closingLineCount), "\f\r\n");
    EXPECT_EQ(lines(TEXT_LAYOUT, composeClosingLine, TEXT_LAYOUT.closingLineCount), "");
}

}  // namespace
