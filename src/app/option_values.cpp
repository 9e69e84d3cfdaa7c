// The options' values read as the chart dialog reads what is typed.
#include "app/option_values.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "app/chart_dialog.h"
#include "app/config_settings.h"
#include "calendar/date_texts.h"
#include "calendar/month_lookup.h"
#include "chart/picture_limits.h"
#include "console/line_splitter.h"
#include "console/number_format.h"

namespace {

constexpr const char* DATE_FORMS = "expected M,D,Y or YYYY-MM-DD (for example 3,5,1989 or 1989-03-05)";

// A word of an option's value and what it means.
template <typename Value>
struct NamedValue {
    const char* name;
    Value value;
};

// The value of the name in the table: false where the table has no such name.
template <typename Value, std::size_t COUNT>
bool findNamedValue(const NamedValue<Value> (&table)[COUNT], const char* name, Value& value) {
    for (const NamedValue<Value>& entry : table) {
        if (std::strcmp(name, entry.name) == 0) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

// --color's words, as GNU programs take them; without a word, always.
constexpr NamedValue<ColourChoice> COLOUR_WORDS[] = {
    {"always", ColourChoice::Always}, {"yes", ColourChoice::Always}, {"force", ColourChoice::Always},
    {"never", ColourChoice::Never},   {"no", ColourChoice::Never},   {"none", ColourChoice::Never},
    {"auto", ColourChoice::Auto},     {"tty", ColourChoice::Auto},   {"if-tty", ColourChoice::Auto},
};

constexpr NamedValue<BatchFormat> FORMAT_NAMES[] = {
    {"text", BatchFormat::Text}, {"csv", BatchFormat::Csv}, {"json", BatchFormat::Json}, {"ics", BatchFormat::Ics},
    {"svg", BatchFormat::Svg},   {"png", BatchFormat::Png}, {"pdf", BatchFormat::Pdf}};

// The values pass the dialog's own reading: the same line splitter and the
// same number syntax, so "1,12,88", " 3 , 5 , 1989" and "&H3,5,1989" mean
// what they mean when typed.
bool readItems(const char* value, const std::vector<InputItem>& items, std::vector<InputValue>& values,
               std::string& why) {
    const SplitResult split = splitLine(value, items);
    if (split.outcome == SplitOutcome::Accepted) {
        values = split.values;
        return true;
    }
    if (split.outcome == SplitOutcome::Error) {
        why = split.error == OVERFLOW_ERROR ? "number too large" : "not a number that fits";
    } else {
        why = items.size() == 3 ? DATE_FORMS : "expected one number";
    }
    return false;
}

// An ISO 8601 calendar date, YYYY-MM-DD with every digit written: another
// way to write the month, day and year, checked as those are and, as ISO
// 8601 wants, a day of the calendar (2027-02-31 is none; 2,31,2027 keeps
// the dialog's bounds and is carried into March).
bool readIsoDate(const char* value, ChartDate& date) {
    constexpr std::string_view ISO_FORM = "dddd-dd-dd";
    const std::string_view text = value;
    if (text.size() != ISO_FORM.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (ISO_FORM[i] == 'd' ? !digit : text[i] != ISO_FORM[i]) return false;
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        int n = 0;
        for (std::size_t i = from; i < from + count; ++i) n = n * 10 + (text[i] - '0');
        return static_cast<float>(n);
    };
    date = ChartDate{number(5, 2), number(8, 2), number(0, 4)};
    return true;
}

// The day of an ISO date past the end of its month: what the month has.
bool withinItsMonth(const ChartDate& date, std::string& why) {
    CalendarTables tables;
    loadCalendarTables(tables);
    const float length = monthLength(tables, date.month, date.year);
    if (date.day <= length) return true;
    // February's length depends on its year, which is named with it.
    why = "not a day of the calendar: ";
    why += monthNameText(date.month);
    if (date.month == 2) {
        why += ' ';
        why += bareNumberText(date.year);
    }
    why += " has ";
    why += bareNumberText(length);
    why += " days";
    return false;
}

}  // namespace

bool readDate(const char* value, ChartDate& date, std::string& why) {
    const bool iso = readIsoDate(value, date);
    if (!iso) {
        std::vector<InputValue> values;
        if (!readItems(value, {InputItem::Number, InputItem::Number, InputItem::Number}, values, why)) return false;
        date = ChartDate{values[0].number, values[1].number, values[2].number};
    }
    if (passesDateTest(date)) return !iso || withinItsMonth(date, why);
    if (!(date.month > 0 && date.month <= 12)) {
        why = "the month must be above 0 and at most 12";
    } else if (!(date.day > 0 && date.day <= 31)) {
        why = "the day must be above 0 and at most 31";
    } else {
        why = "the year must be above 0";
    }
    return false;
}

bool readDays(const char* value, float& days, std::string& why) {
    std::vector<InputValue> values;
    if (!readItems(value, {InputItem::Number}, values, why)) return false;
    days = values[0].number;
    if (days > 0) return true;
    why = "the number of days must be above 0";
    return false;
}

bool readCycles(const char* value, CycleSelection& selection, std::string& why) {
    std::vector<InputValue> values;
    if (readItems(value, {InputItem::Text}, values, why) && selectionFromAnswer(values[0].text, selection)) {
        return true;
    }
    why = "expected P, S, I or A";
    return false;
}

bool readColour(const char* value, ColourChoice& choice, std::string& why) {
    if (value == nullptr) {
        choice = ColourChoice::Always;
        return true;
    }
    if (findNamedValue(COLOUR_WORDS, value, choice)) return true;
    why = "expected always, auto or never";
    return false;
}

bool readFormat(const char* value, BatchFormat& format, std::string& why) {
    if (findNamedValue(FORMAT_NAMES, value, format)) return true;
    // Every name of the table, the last after "or".
    why = "expected ";
    for (std::size_t i = 0; i < std::size(FORMAT_NAMES); ++i) {
        if (i > 0) why += i + 1 < std::size(FORMAT_NAMES) ? ", " : " or ";
        why += FORMAT_NAMES[i].name;
    }
    return false;
}

bool readSize(const char* value, int& width, int& height, std::string& why) {
    int used = 0;
    if (std::sscanf(value, "%5dx%5d%n", &width, &height, &used) != 2 || value[used] != '\0') {
        why = "expected WIDTHxHEIGHT in pixels (for example 1200x600)";
        return false;
    }
    if (width >= PICTURE_MIN_SIDE && width <= PICTURE_MAX_SIDE && height >= PICTURE_MIN_SIDE &&
        height <= PICTURE_MAX_SIDE) {
        return true;
    }
    why = "each side must be at least " + std::to_string(PICTURE_MIN_SIDE) + " and at most " +
          std::to_string(PICTURE_MAX_SIDE) + " pixels";
    return false;
}

bool readPersonName(const std::string& name, std::string& why) {
    if (isPersonName(name)) return true;
    why = PERSON_NAME_RULE;
    return false;
}

const char* batchFormatName(BatchFormat format) {
    for (const NamedValue<BatchFormat>& entry : FORMAT_NAMES) {
        if (entry.value == format) return entry.name;
    }
    return "text";
}
