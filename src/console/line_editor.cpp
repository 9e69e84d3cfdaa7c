// The line editor. The line is drawn into the screen model from where it
// started; when it grows past the bottom row the screen scrolls, and the rows
// the line occupies are tracked so that every redraw lands where it is shown.
#include "console/line_editor.h"

#include <algorithm>
#include <vector>

#include "console/scan_codes.h"
#include "state/program_error.h"

namespace {

constexpr int BACKSPACE_CODE = 8;
constexpr int TAB_CODE = 9;
constexpr std::size_t TAB_WIDTH = 8;

struct LineEditor {
    ConsoleServices& console;
    Text line{};
    std::size_t cursor = 0;
    bool insertMode = false;
    int startColumn = 1;          // 1..81: where character 0 goes on the first row
    std::vector<int> rows{};      // the screen row of each row the line has used
    std::size_t shownLength = 0;  // characters drawn last time, blanked when gone
    // The first character that changed since the last draw; the cells before
    // it are shown as they are, so that a key costs what it changed.
    std::size_t changedFrom = 0;
};

void markChanged(LineEditor& editor, std::size_t index) { editor.changedFrom = std::min(editor.changedFrom, index); }

bool isWordCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::size_t offsetOf(const LineEditor& editor, std::size_t index) {
    return static_cast<std::size_t>(editor.startColumn - 1) + index;
}

// Adds screen rows below the line until it has count rows, scrolling at the
// bottom as a line end does; rows of the line inside the scrolling region
// move up with it.
void ensureRows(LineEditor& editor, std::size_t count) {
    ScreenModel& screen = editor.console.screen;
    while (editor.rows.size() < count) {
        int last = editor.rows.back();
        screen.row = last;
        screen.column = 1;
        bool scrolls = last >= SCROLL_REGION_ROWS;
        screenLineEnd(editor.console);
        if (scrolls) {
            for (int& row : editor.rows) {
                if (row <= SCROLL_REGION_ROWS) --row;
            }
        }
        editor.rows.push_back(screen.row);
    }
}

void putCell(LineEditor& editor, std::size_t index, std::uint8_t code) {
    std::size_t offset = offsetOf(editor, index);
    int row = editor.rows[offset / SCREEN_COLUMNS];
    if (row < 1) return;  // scrolled off the top
    writeScreenCells(editor.console.screen, row, static_cast<int>(offset % SCREEN_COLUMNS) + 1, &code, 1);
}

void draw(LineEditor& editor) {
    std::size_t drawn = std::max(editor.line.size(), editor.shownLength);
    std::size_t lastOffset = offsetOf(editor, editor.cursor);
    if (drawn > 0) lastOffset = std::max(lastOffset, offsetOf(editor, drawn - 1));
    ensureRows(editor, lastOffset / SCREEN_COLUMNS + 1);
    for (std::size_t i = editor.changedFrom; i < drawn; ++i) {
        putCell(editor, i, i < editor.line.size() ? static_cast<std::uint8_t>(editor.line[i]) : BLANK);
    }
    editor.shownLength = editor.line.size();
    editor.changedFrom = editor.line.size();
    std::size_t offset = offsetOf(editor, editor.cursor);
    editor.console.screen.row = std::max(1, editor.rows[offset / SCREEN_COLUMNS]);
    editor.console.screen.column = static_cast<int>(offset % SCREEN_COLUMNS) + 1;
}

// The cursor after the last character, as the writing rule leaves it (the
// pending-wrap column 81 after a character in column 80).
void placeCursorAtEnd(LineEditor& editor) {
    ScreenModel& screen = editor.console.screen;
    if (editor.line.empty()) {
        screen.row = editor.rows.front();
        screen.column = editor.startColumn;
        return;
    }
    std::size_t offset = offsetOf(editor, editor.line.size() - 1);
    screen.row = std::max(1, editor.rows[offset / SCREEN_COLUMNS]);
    screen.column = static_cast<int>(offset % SCREEN_COLUMNS) + 2;
}

// Types the characters at the cursor as the mode types them; the bell and
// no change when the line would grow beyond its limit.
void typeCharacters(LineEditor& editor, const Text& characters) {
    std::size_t grown = editor.insertMode ? editor.line.size() + characters.size()
                                          : std::max(editor.line.size(), editor.cursor + characters.size());
    if (grown > MAX_LINE_LENGTH) {
        soundBell(editor.console);
        return;
    }
    markChanged(editor, editor.cursor);
    if (editor.insertMode) {
        editor.line.insert(editor.cursor, characters);
    } else {
        editor.line.replace(editor.cursor, characters.size(), characters);
    }
    editor.cursor += characters.size();
}

void handleCharacterKey(LineEditor& editor, int code) {
    Text& line = editor.line;
    switch (code) {
        case BACKSPACE_CODE:
            if (editor.cursor > 0) {
                line.erase(--editor.cursor, 1);
            } else if (!line.empty()) {
                line.erase(0, 1);
            }
            markChanged(editor, editor.cursor);
            return;
        case TAB_CODE: typeCharacters(editor, Text(TAB_WIDTH - editor.cursor % TAB_WIDTH, ' ')); return;
        case ESC_CODE:
            markChanged(editor, 0);
            line.clear();
            editor.cursor = 0;
            editor.insertMode = false;
            return;
        default: break;
    }
    if (code >= BLANK) {
        typeCharacters(editor, Text(1, static_cast<char>(code)));
    } else {
        soundBell(editor.console);
    }
}

void handleExtendedKey(LineEditor& editor, int scanCode) {
    Text& line = editor.line;
    std::size_t& cursor = editor.cursor;
    if ((scanCode >= SCAN_F1 && scanCode <= SCAN_F10) || scanCode == SCAN_F11 || scanCode == SCAN_F12) return;
    switch (scanCode) {
        case SCAN_INS: editor.insertMode = !editor.insertMode; return;
        case SCAN_DEL:
            if (cursor < line.size()) line.erase(cursor, 1);
            markChanged(editor, cursor);
            return;
        case SCAN_LEFT:
            if (cursor > 0) --cursor;
            break;
        case SCAN_RIGHT:
            if (cursor == line.size()) {
                if (line.size() == MAX_LINE_LENGTH) {
                    soundBell(editor.console);
                    return;
                }
                markChanged(editor, line.size());
                line += ' ';
            }
            ++cursor;
            break;
        case SCAN_HOME: cursor = 0; break;
        case SCAN_END: cursor = line.size(); break;
        case SCAN_CTRL_LEFT:
            while (cursor > 0 && !isWordCharacter(line[cursor - 1])) --cursor;
            while (cursor > 0 && isWordCharacter(line[cursor - 1])) --cursor;
            break;
        case SCAN_CTRL_RIGHT:
            while (cursor < line.size() && isWordCharacter(line[cursor])) ++cursor;
            while (cursor < line.size() && !isWordCharacter(line[cursor])) ++cursor;
            break;
        case SCAN_CTRL_END:
            markChanged(editor, cursor);
            line.erase(cursor);
            break;
        default: soundBell(editor.console); return;
    }
    editor.insertMode = false;  // the movement keys and Ctrl+End end insert mode
}

}  // namespace

Text editLine(ConsoleServices& console) {
    LineEditor editor{console};
    editor.startColumn = console.screen.column;
    editor.rows.push_back(console.screen.row);
    for (;;) {
        draw(editor);
        Text key;
        try {
            key = readKey(console);
        } catch (const BreakRequest&) {
            placeCursorAtEnd(editor);
            throw;
        }
        if (key.size() == 1) {
            int code = codeAt(key, 0);
            if (code == ENTER_CODE) {
                placeCursorAtEnd(editor);
                return editor.line;
            }
            handleCharacterKey(editor, code);
        } else if (key.size() == 2 && codeAt(key, 0) == 0) {
            handleExtendedKey(editor, codeAt(key, 1));
        } else {
            soundBell(console);
        }
    }
}
