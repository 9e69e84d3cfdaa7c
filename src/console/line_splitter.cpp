// Splitting a typed line: items separated by commas, blanks around them
// skipped, quoted or unquoted texts, numbers by the shared number syntax.
#include "console/line_splitter.h"

#include "console/number_reader.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

void skipBlanks(const Text& line, std::size_t& pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
}

// Expects pos past any leading blanks and leaves it on the delimiter or at the end. An unquoted
// item runs to the next comma, and a quote later inside it is an ordinary character.
Text readTextItem(const Text& line, std::size_t& pos) {
    if (pos < line.size() && line[pos] == '"') {
        std::size_t close = line.find('"', pos + 1);
        // Without a closing quote the item takes the rest of the line, commas included.
        std::size_t stop = close == Text::npos ? line.size() : close;
        Text text = line.substr(pos + 1, stop - pos - 1);
        pos = close == Text::npos ? line.size() : close + 1;
        return text;
    }
    std::size_t comma = line.find(',', pos);
    std::size_t stop = comma == Text::npos ? line.size() : comma;
    Text text = line.substr(pos, stop - pos);
    // Only trailing spaces go, tabs stay. For an all-space item npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    pos = stop;
    return text;
}

}  // namespace

SplitResult splitLine(const Text& line, const std::vector<InputItem>& items) {
    SplitResult result;
    // Kept apart from result so that an early return carries no partial values.
    std::vector<InputValue> values;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        skipBlanks(line, pos);
        InputValue value;
        if (items[i] == InputItem::Number) {
            try {
                // A field without digits reads as 0, so "1,,3" gives 1, 0, 3 for three numbers,
                // while "abc" leaves pos on the 'a' and fails the delimiter check below.
                NumberReading reading = readNumber(line, pos);
                if (!reading.fitsSingle) raiseProgramError(OVERFLOW_ERROR);
                value.number = reading.single;
                pos = reading.end;
            } catch (const ProgramError& error) {
                result.outcome = SplitOutcome::Error;
                result.error = error.number;
                return result;
            }
        } else {
            value.text = readTextItem(line, pos);
        }
        values.push_back(value);
        skipBlanks(line, pos);
        bool last = i + 1 == items.size();
        // The last item must reach the end of the line and earlier ones must stop at a comma:
        // "1,2" for one number is Redo, as is "1" for two.
        if (last ? pos != line.size() : (pos >= line.size() || line[pos] != ',')) return result;  // Redo
        if (!last) ++pos;
    }
    result.outcome = SplitOutcome::Accepted;
    result.values = std::move(values);
    return result;
}
