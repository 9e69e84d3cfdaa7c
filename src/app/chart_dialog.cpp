/*
 * Fills the program state with a chart request by asking at the console until each answer passes.
 * runChartDialog loads the calendar tables, then reads the start date, the birth date, the day
 * count and the selection in that order. The dates are tested before they are stored, while the
 * day count is written to the state on each attempt and tested there.
 */
#include "app/chart_dialog.h"

#include "calendar/month_lookup.h"
#include "chart/cycles.h"
#include "chart/request_dates.h"
#include "console/list_input.h"
#include "console/output_target.h"

namespace {

constexpr const char* START_DATE_PROMPT = "Enter Starting Date for Chart (EX 1,12,1988):";
constexpr const char* BIRTH_DATE_PROMPT = "Enter Your Date of Birth (EX 1,12,1988):";
constexpr const char* DAY_COUNT_PROMPT = "How many days do you want displayed";
constexpr const char* SELECTION_PROMPT = "Enter selection:";
constexpr std::int16_t MENU_COLUMN = 29;
constexpr int SELECTION_COLUMN = 32;
constexpr const char* SELECTION_MENU[] = {
    "P... PLOT PHYSICAL",
    "I... PLOT INTELLECTUAL",
    "S... PLOT SENSITIVITY",
    "A... PLOT ALL CYCLES",
};

void readDayCount(ProgramState& state) {
    endLine(screenTarget(state.console));
    // Zero and negative counts are asked again; so is a NaN, which the negated comparison catches
    // where <= 0 would let it through.
    do {
        state.daysToDisplay = inputList(state.console, DAY_COUNT_PROMPT, true, {InputItem::Number})[0].number;
    } while (!(state.daysToDisplay > 0));
}

void readSelection(ProgramState& state) {
    const OutputTarget screen = screenTarget(state.console);
    endLine(screen);
    for (const char* line : SELECTION_MENU) {
        tabToColumn(screen, MENU_COLUMN);
        writeText(screen, line);
        endLine(screen);
    }
    endLine(screen);
    for (;;) {
        // The menu stays outside the loop, so a refused answer brings back only the prompt, at
        // column 32 of the row the cursor is then on.
        moveCursor(state.console, state.console.screen.row, SELECTION_COLUMN);
        writeText(screen, SELECTION_PROMPT);
        const Text answer = inputList(state.console, "", true, {InputItem::Text})[0].text;
        if (selectionFromAnswer(answer, state.selection)) return;
    }
}

}  // namespace

bool passesDateTest(const ChartDate& date) {
    // The day is not held against the length of the month: 2,31,1988 passes, 13,1,1988 does not.
    return date.month > 0 && date.month <= 12 && date.day > 0 && date.day <= 31 && date.year > 0;
}

bool selectionFromAnswer(const Text& answer, CycleSelection& selection) {
    // The selection's letter, in either case.
    for (const SelectionRow& row : SELECTIONS) {
        const char letter = row.letter[0];
        // The size is tested first, so an empty answer does not reach answer[0]. For the letter P,
        // 80 - 65 + 97 gives 112, the small p in ASCII.
        if (answer.size() == 1 && (answer[0] == letter || answer[0] == letter - 'A' + 'a')) {
            selection = row.selection;
            return true;
        }
    }
    return false;
}

ChartDate readValidDate(ProgramState& state, const Text& prompt, bool clearFirst) {
    for (;;) {
        if (clearFirst) clearScreen(state.console);
        endLine(screenTarget(state.console));
        const std::vector<InputValue> values =
            inputList(state.console, prompt, true, {InputItem::Number, InputItem::Number, InputItem::Number});
        const ChartDate date{values[0].number, values[1].number, values[2].number};
        if (passesDateTest(date)) return date;
    }
}

void runChartDialog(ProgramState& state) {
    loadCalendarTables(state.calendar);
    storeStartDate(state, readValidDate(state, START_DATE_PROMPT, true));
    storeBirthDate(state, readValidDate(state, BIRTH_DATE_PROMPT, false));
    readDayCount(state);
    readSelection(state);
}
