/*
 * Composes the header lines, then one line for each day of the walk, directly in room taken from
 * the output buffer, so no line is built elsewhere and copied.
 */
#include "app/batch_text.h"

#include "app/batch_formats.h"
#include "chart/day_walk.h"
#include "chart/line_composer.h"
#include "chart/line_layouts.h"
#include "console/output_buffer.h"

void writeTextChart(ProgramState& state, OutputBuffer& out) {
    for (std::size_t line = 0; line < headerLineCount(TEXT_LAYOUT); ++line) {
        outputWritten(out, composeHeaderLine(TEXT_LAYOUT, line, outputRoom(out, BATCH_LINE_ROOM)));
    }
    // Made once, ahead of the walk, because every day line reads them.
    LineTexts texts;
    makeLineTexts(texts);
    walkChart(state, [&](const auto& line, std::uint64_t) {
        char* const room = outputRoom(out, BATCH_LINE_ROOM);
        // Only the bytes up to the returned end count as output, not the whole room asked for.
        outputWritten(out, composeDayLine(TEXT_LAYOUT, texts, state, line, {}, room, nullptr).end);
    });
}
