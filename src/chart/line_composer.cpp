/*
 * Composes the lines around a chart's day lines, taking columns, blank counts and line ends from
 * the layout. Legend, header and closing texts share one helper that pads to a column; the banner
 * is put together piece by piece. Each composer returns the end it reached.
 */
#include "chart/line_composer.h"

namespace {

using line_composer::putLineEnd;

constexpr std::size_t LEGEND_LINES = std::size(LEGEND);

// The text after the spaces that bring the line from used characters to
// the text's column.
char* putAtColumn(char* at, std::size_t& used, int column, const char* text) {
    // Columns count from 1: column 28 on an empty line gives 27 blanks. A text whose column is
    // already passed follows without a gap.
    const std::size_t wanted = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    if (wanted > used) {
        std::memset(at, ' ', wanted - used);
        at += wanted - used;
        used = wanted;
    }
    const std::size_t length = std::strlen(text);
    std::memcpy(at, text, length);
    used += length;
    return at + length;
}

}  // namespace

std::size_t headerLineCount(const LineLayout& layout) {
    return LEGEND_LINES + layout.emptyLinesAfterLegend + 1 + layout.emptyLinesAfterHeader;
}

char* composeHeaderLine(const LineLayout& layout, std::size_t index, char* out) {
    std::size_t used = 0;
    if (index < LEGEND_LINES) {
        const LegendText& line = LEGEND[index];
        out = putAtColumn(out, used, line.*layout.column, line.text);
    } else if (index == LEGEND_LINES + layout.emptyLinesAfterLegend) {
        // used carries over between the items, so each is padded from where the last one ended.
        for (const LegendText& item : HEADER) out = putAtColumn(out, used, item.*layout.column, item.text);
    }
    // An index matching neither branch is an empty line: its line end alone.
    return putLineEnd(layout, out);
}

char* composeClosingLine(const LineLayout& layout, std::size_t index, char* out) {
    std::size_t used = 0;
    // index must be below closingLineCount, which is 0 for the text format.
    const ClosingText& line = layout.closing[index];
    return putLineEnd(layout, putAtColumn(out, used, line.column, line.text));
}

char* composeBanner(const LineLayout& layout, float age, char* out) {
    std::memset(out, ' ', layout.bannerSpaces);
    out += layout.bannerSpaces;
    std::memcpy(out, BANNER_START, sizeof BANNER_START - 1);
    out += sizeof BANNER_START - 1;
    out += formatNumberInto(age, out);
    std::memcpy(out, BANNER_END, sizeof BANNER_END - 1);
    return putLineEnd(layout, out + sizeof BANNER_END - 1);
}
