// The notice for a small terminal at every size from 20 x 2 up to 80 x 25.
#include "platform/terminal/size_notice.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeNotice, ReadableAndCentredAtEverySize) {
    for (int rows = 2; rows <= 25; ++rows) {
        for (int columns = 20; columns <= 80; ++columns) {
            // Here the terminal already has the size the notice asks for.
            if (rows == 25 && columns == 80) continue;
            const std::string size = "(now " + std::to_string(columns) + " x " + std::to_string(rows) + ")";
            std::vector<NoticeLine> lines = sizeNoticeLines(rows, columns);
            ASSERT_FALSE(lines.empty());
            std::string all;
            // Rows count from 1, so 0 lets the first line stand on row 1, while each later line
            // must come below the one before.
            int lastRow = 0;
            for (const NoticeLine& line : lines) {
                const int length = static_cast<int>(line.text.size());
                EXPECT_GT(line.row, lastRow) << columns << " x " << rows;
                EXPECT_LE(line.row, rows);
                EXPECT_GE(line.column, 1);
                EXPECT_LE(line.column + length - 1, columns) << columns << " x " << rows;
                const int left = line.column - 1;
                const int right = columns - (line.column + length - 1);
                // An odd number of spare columns cannot be halved: 52 characters in 79 columns
                // leave 27, which is 13 on one side and 14 on the other.
                EXPECT_LE(std::abs(left - right), 1) << "not centred: \"" << line.text << "\"";
                lastRow = line.row;
                // The space stands for the line break, so a size wrapped over two lines would
                // still be found below.
                all += line.text + " ";
            }
            EXPECT_NE(all.find("80 x 25"), std::string::npos) << columns << " x " << rows;
            EXPECT_NE(all.find(size), std::string::npos) << columns << " x " << rows;
        }
    }
}

TEST(SizeNotice, OneLineWhereItFits) {
    std::vector<NoticeLine> lines = sizeNoticeLines(24, 80);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Please enlarge the terminal to 80 x 25 (now 80 x 24)");
    EXPECT_EQ(lines[0].row, 12);
    // The text has 52 characters, so 28 of the 80 columns are spare: 14 on the left, and the text
    // starts in column 15. Row 12 leaves 11 rows above and 12 below.
    EXPECT_EQ(lines[0].column, 15);
    std::vector<NoticeLine> tiny = sizeNoticeLines(2, 20);
    ASSERT_EQ(tiny.size(), 2u);
    EXPECT_EQ(tiny[0].text, "Enlarge to 80 x 25");
    EXPECT_EQ(tiny[1].text, "(now 20 x 2)");
}

// The long wording stays wherever it fills the rows exactly; the short one
// comes only where the long one would need a row more than there is.
TEST(SizeNotice, TheLongWordingWhereverItFits) {
    // At 30 columns the first line fills the width exactly with its 30 characters. At 22 columns
    // the long wording would break into lines of 18, 19 and 12 characters, one more than the 2
    // rows hold, so the short one is expected.
    const struct {
        int rows, columns;
        std::vector<std::string> texts;
    } cases[] = {
        {2, 40, {"Please enlarge the terminal to 80 x 25", "(now 40 x 2)"}},
        {2, 30, {"Please enlarge the terminal to", "80 x 25 (now 30 x 2)"}},
        {2, 22, {"Enlarge to 80 x 25", "(now 22 x 2)"}},
        {3, 20, {"Please enlarge the", "terminal to 80 x 25", "(now 20 x 3)"}},
        {2, 20, {"Enlarge to 80 x 25", "(now 20 x 2)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (const NoticeLine& line : sizeNoticeLines(c.rows, c.columns)) texts.push_back(line.text);
        EXPECT_EQ(texts, c.texts) << c.columns << " x " << c.rows;
    }
}

}  // namespace
