#include "app/batch_text.h"

#include <cstring>

#include "calendar/date_texts.h"
#include "chart/chart_legend.h"
#include "chart/chart_rows.h"
#include "chart/date_part_texts.h"
#include "chart/printer_chart.h"
#include "console/number_format.h"
#include "console/output_buffer.h"

namespace {

constexpr char CARRIAGE_RETURN = '\r';
constexpr char LINE_FEED = '\n';
constexpr char FORM_FEED = '\f';

struct ListingSink {
    OutputBuffer& out;
    bool afterFormFeed = false;  // the form feed's own line end is dropped too
};

ErrorNumber openListing(void*, const Text&) { return 0; }
ErrorNumber closeListing(void*) { return 0; }

// Passes the bytes on in spans, leaving out the carriage returns, the form
// feeds and the first line feed after a form feed.
std::size_t writeListing(void* context, const char* data, std::size_t size, ErrorNumber* failure) {
    ListingSink& listing = *static_cast<ListingSink*>(context);
    *failure = 0;
    const char* at = data;
    const char* const end = data + size;
    while (at < end) {
        const char* const span = at;
        while (at < end && *at != CARRIAGE_RETURN && *at != FORM_FEED && !(*at == LINE_FEED && listing.afterFormFeed)) {
            ++at;
        }
        if (at > span) appendOutput(listing.out, span, static_cast<std::size_t>(at - span));
        if (at == end) break;
        if (*at == FORM_FEED) {
            listing.afterFormFeed = true;
        } else if (*at == LINE_FEED) {
            listing.afterFormFeed = false;
        }
        ++at;
    }
    return size;
}

// The layout of a day line, as the printer chart's steps write it: the
// banner on a birthday, the date part (weekday, two spaces, month, day and
// year), the moves to the plot columns, the symbols.
constexpr std::size_t ABBREV_LETTERS = 3;
constexpr std::size_t DATE_SEPARATOR_SPACES = 2;
constexpr std::size_t BANNER_SPACES = BANNER_PRINTER_SPACES;
constexpr std::size_t PLOT_START = FIRST_PLOT_COLUMN - 1;  // counted from 0

// The date part's texts: the month's letters and the year's number text,
// made again when they change, the rest from the chart's tables.
struct DateTexts {
    DatePartTexts part;
    float month = NO_LENGTH_KEY, year = NO_LENGTH_KEY;
    const char* monthLetters = nullptr;
    int yearLength = 0;
    char yearText[NUMBER_TEXT_ROOM];
};

// The banner and the empty line after it.
char* putBanner(char* at, float age) {
    at = putBannerText(at, BANNER_SPACES, age);
    *at++ = LINE_FEED;
    *at++ = LINE_FEED;
    return at;
}

// The month's letters, and below the year's text: each made again when it
// changes.
char* putMonth(char* at, float month, DateTexts& texts) {
    if (!(month == texts.month)) {
        texts.month = month;
        texts.monthLetters = monthAbbrevLetters(month);
    }
    std::memcpy(at, texts.monthLetters, ABBREV_LETTERS);
    return at + ABBREV_LETTERS;
}

char* putYear(char* at, float year, DateTexts& texts) {
    if (!(year == texts.year)) {
        texts.year = year;
        std::memset(texts.yearText, ' ', NUMBER_TEXT_ROOM);
        texts.yearLength = formatNumberInto(year, texts.yearText);
    }
    std::memcpy(at, texts.yearText, NUMBER_TEXT_ROOM);
    return at + texts.yearLength;
}

// Where the plot area of the line begins: column 19 of the line, or of a new
// one when its date part reaches past column 18.
char* plotStart(char* lineStart, char* at) {
    if (static_cast<std::size_t>(at - lineStart) <= PLOT_START) return lineStart + PLOT_START;
    *at++ = LINE_FEED;
    std::memset(at, ' ', PLOT_START);
    return at + PLOT_START;
}

// A day line, with LF for CR LF. The move to column 19 pads the date part
// with spaces, or, when the date part reaches past it, ends the line and
// pads a new one; from there each move adds at most the space of an empty
// column, so the plot area follows as its 47 symbols, and the move to column
// 66 adds nothing before the line end.
template <typename Number>
char* writeDayLine(char* at, const ProgramState& state, const DayLine<Number>& line, DateTexts& texts) {
    const auto year = static_cast<float>(line.year);
    if (line.birthday) at = putBanner(at, birthdayAgeIn(state, year));
    // The date part is written over 18 blanks, its texts with blanks after
    // them, so that the blanks up to column 19 are there already.
    char* const lineStart = at;
    std::memset(lineStart, ' ', PLOT_START);
    std::memcpy(at, rowWeekdayLetters(texts.part, line.weekday), ABBREV_LETTERS);
    at = putMonth(at + ABBREV_LETTERS + DATE_SEPARATOR_SPACES, static_cast<float>(line.month), texts);
    at += putRowDayText(texts.part, line.day, at);
    at = plotStart(lineStart, putYear(at, year, texts));
    plotDayLine(state.selection, line, reinterpret_cast<std::uint8_t*>(at));
    at += PLOT_AREA_WIDTH;
    *at++ = LINE_FEED;
    return at;
}

}  // namespace

void writeListingAsText(ProgramState& state, OutputBuffer& out) {
    ListingSink listing{out};
    const PrinterDevice saved = state.printer.device;
    state.printer.device =
        PrinterDevice{.context = &listing, .open = openListing, .writeStep = writeListing, .close = closeListing};
    writePrinterChart(state);
    state.printer.device = saved;
}

void writeTextChart(ProgramState& state, OutputBuffer& out) {
    // The legend and the header: the listing of no day, whose form feed line
    // is left out. Its row start is undone by the one of the day lines.
    const float days = state.daysToDisplay;
    const float distance = state.chartRow.daysSinceBirth;
    state.daysToDisplay = 0;
    writeListingAsText(state, out);
    state.daysToDisplay = days;
    state.chartRow.daysSinceBirth = distance;

    DateTexts texts;
    makeDatePartTexts(texts.part);
    walkChart(state, [&](const auto& line, std::uint64_t) {
        outputWritten(out, writeDayLine(outputRoom(out, BATCH_LINE_ROOM), state, line, texts));
    });
}
