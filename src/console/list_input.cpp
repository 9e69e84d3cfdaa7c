// List input: prompt, line editor, splitting, and "Redo from start" until a
// line fits the request; numberValue by the same number syntax.
#include "console/list_input.h"

#include "console/error_messages.h"
#include "console/line_editor.h"
#include "console/line_splitter.h"
#include "console/number_reader.h"

namespace {

const Text MARK = "? ";
const Text REDO_MESSAGE = "Redo from start";

}  // namespace

std::vector<InputValue> inputList(ConsoleServices& console, const Text& prompt, bool withMark,
                                  const std::vector<InputItem>& items) {
    for (;;) {
        putScreenCharacters(console, prompt);
        if (withMark) putScreenCharacters(console, MARK);
        Text line = editLine(console);
        screenLineEnd(console);
        SplitResult result = splitLine(line, items);
        if (result.outcome == SplitOutcome::Accepted) return result.values;
        if (result.outcome == SplitOutcome::Error) {
            screenLineEnd(console);
            putScreenCharacters(console, errorMessageText(result.error));
        }
        screenLineEnd(console);
        putScreenCharacters(console, REDO_MESSAGE);
        screenLineEnd(console);
    }
}

double numberValue(const Text& text) { return readNumber(text, 0).value; }
