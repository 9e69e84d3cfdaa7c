// Random key storms at every prompt of the whole program: an operator that
// answers whatever the program waits for with a storm of random keys and then
// the key that leaves the prompt, while the display checks the cursor, the
// typed line and the accepted answers on every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "support/key_storm.h"
#include "support/test_printer.h"

namespace {

const Text ENTER = "\r";
const Text ESC = "\x1b";

enum class Prompt { StartDate, BirthDate, DayCount, Selection, OperatorMessage };

struct Marker {
    const char* text;  // what stands on the screen just before the typed line
    Prompt prompt;
};

// The search goes row by row and compares bytes, so each text must stand whole in one row of the
// screen, its closing blank included. Within a row the first match in this order wins.
constexpr Marker MARKERS[] = {
    {"Enter Starting Date for Chart (EX 1,12,1988):? ", Prompt::StartDate},
    {"Enter Your Date of Birth (EX 1,12,1988):? ", Prompt::BirthDate},
    {"How many days do you want displayed? ", Prompt::DayCount},
    {"Enter selection:? ", Prompt::Selection},
    {"DEVICE NOT READY. FIX AND PRESS ENTER.", Prompt::OperatorMessage},
    {"BAD DISK. REPALCE AND PRESS ENTER.", Prompt::OperatorMessage},
    {"DISK FULL. REPLACE AND PRESS ENTER.", Prompt::OperatorMessage},
    {"DISK WRITE PROTECTED. CHANGE AND PRESS ENTER.", Prompt::OperatorMessage},
};

// The lowest prompt on the screen, where the line being typed begins.
struct PromptPlace {
    bool found = false;
    Prompt prompt = Prompt::StartDate;
    int lineStart = 0;  // zero-based offset of the line's first cell, row by row
};

// Rows are searched from the bottom up, so that prompts answered earlier and still on the screen
// are passed over. With "Enter selection:? ", 18 characters, at the left of row 10, the typed line
// starts at offset 9 * 80 + 18 = 738.
PromptPlace findPrompt(const ScreenModel& screen) {
    for (int row = SCREEN_ROWS; row >= 1; --row) {
        const ScreenRow& cells = rowCells(screen, row);
        const std::string_view text(reinterpret_cast<const char*>(cells.data()), cells.size());
        for (const Marker& marker : MARKERS) {
            const std::size_t at = text.find(marker.text);
            if (at != std::string_view::npos) {
                return {true, marker.prompt,
                        (row - 1) * SCREEN_COLUMNS + static_cast<int>(at + std::string_view(marker.text).size())};
            }
        }
        // The selection asked again after "Redo from start": the empty prompt's mark alone.
        const std::string redo = std::string("Redo from start") + std::string(SCREEN_COLUMNS - 15, ' ');
        // A typed line that wraps could also begin a row with "? ", so the row above must hold the
        // message and 65 blanks, nothing else. The test for row > 1 comes first, as row 1 has no
        // row above it. The typed line begins after the two characters of the mark.
        if (text.starts_with("? ") && row > 1 &&
            std::equal(redo.begin(), redo.end(), rowCells(screen, row - 1).begin()))
            return {true, Prompt::Selection, (row - 1) * SCREEN_COLUMNS + 2};
    }
    return {};
}

bool isStage(const ProgramState& state, std::string_view name) { return name == state.stageName; }

// The answers the operator meant the dialog to accept, when it typed them.
struct IntendedAnswers {
    // While this is false the accepted answers are checked against their bounds but not against
    // the values below, which may then be stale or incomplete.
    bool known = false;
    float start[3] = {0, 0, 0};
    float birth[3] = {0, 0, 0};
    float days = 0;
    CycleSelection selection = CycleSelection::All;
};

// Shared by all runs of a test, so that one broken rule does not flood the log: fail counts on
// after 20 but reports no more. Each test sets it back to zero.
int failuresReported = 0;

// One run of the program with its operator, printer and checks. After attach the console's hooks
// hold a pointer to this object, so it must stay at its address until the program has ended.
struct StormRun {
    ProgramState state;
    TestPrinter printer;
    std::mt19937 random;
    unsigned seed;
    bool typeRandomLines;  // rejected and accepted lines at the dialog, not only edits
    int chartsLeft;        // further charts to ask for
    long keyBudget;        // keys before the input ends (negative: no end)
    long keysGiven = 0;
    bool inputEnds = false;  // the budget cut the script short
    std::deque<Text> keys;
    IntendedAnswers intended;
    int longestLine = 0;
    int operatorAnswers = 0;
    int summaries = 0;
    int bells = 0;
    long chartLines = 0;

    StormRun(unsigned runSeed, bool randomLines) : random(runSeed), seed(runSeed), typeRandomLines(randomLines) {
        chartsLeft = pick(0, 2);
        // One run in three gets a budget of 20 to 1500 keys and so may stop at any point of the
        // program; the others play to the farewell.
        keyBudget = pick(0, 2) == 0 ? pick(20, 1500) : -1;
    }

    // Both bounds are included. All choices draw from the one generator, so a seed repeats a run,
    // and a draw added or moved anywhere changes everything that follows it in that run.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Reports with the seed and the whole screen, and lets the run go on; a caller that cannot
    // continue has to return by itself.
    void fail(const std::string& what) {
        if (++failuresReported <= 20) {
            std::string screen;
            for (int row = 1; row <= SCREEN_ROWS; ++row) {
                const ScreenRow& cells = rowCells(state.console.screen, row);
                screen += "|" + std::string(cells.begin(), cells.end()) + "|\n";
            }
            ADD_FAILURE() << "seed " << seed << ": " << what << " at the stage " << state.stageName << ", cursor "
                          << state.console.screen.row << "," << state.console.screen.column << "\n"
                          << screen;
        }
    }

    // Queues random keys without the ones in excluded, which would leave the prompt too early. The
    // flood does not look at excluded: its characters start at 32, so it cannot contain Enter, the
    // key excluded at every line prompt. Its 250 to 300 characters fall on both sides of the limit
    // of 255.
    void storm(const std::string& excluded, bool linePrompt) {
        if (linePrompt && pick(0, 9) == 0) {
            // A flood of characters that runs into the line limit.
            for (int i = pick(250, 300); i > 0; --i) keys.push_back(Text(1, static_cast<char>(pick(32, 255))));
        }
        for (int i = pick(0, 40); i > 0; --i) keys.push_back(randomKey(random, excluded));
    }

    void type(const std::string& text) {
        for (char c : text) keys.push_back(Text(1, c));
    }

    std::string number(float value) {
        char text[32];
        // Nine significant digits are enough to get the same float back from its decimal text,
        // which the exact comparison in checkAnswers relies on.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        return text;
    }

    // A whole or quarter value in low..high.
    float value(int low, int high) {
        const float whole = static_cast<float>(pick(low, high));
        // Quarters are taken off, never added, and not from the lowest value, so the result stays
        // in the range: 5 may become 4.25, and 2 in a range from 1 becomes 1.25 at the least.
        // Quarters of this size are exact in a float.
        return pick(0, 3) == 0 && whole > static_cast<float>(low) ? whole - 0.25f * static_cast<float>(pick(1, 3))
                                                                  : whole;
    }

    std::string validAnswer(Prompt prompt) {
        switch (prompt) {
            case Prompt::StartDate:
            case Prompt::BirthDate: {
                // The values are noted as they are typed, so checkAnswers can compare them later.
                // The day goes up to 31 whatever the month, and the blanks around the second comma
                // test that the dialog takes them.
                float* date = prompt == Prompt::StartDate ? intended.start : intended.birth;
                date[0] = value(1, 12);
                date[1] = value(1, 31);
                date[2] = pick(0, 9) == 0 ? value(1, 100) : value(1800, 2100);
                return number(date[0]) + "," + number(date[1]) + " , " + number(date[2]);
            }
            case Prompt::DayCount:
                // Half a day is the small case that is still above zero, and therefore a valid
                // answer.
                intended.days = pick(0, 9) == 0 ? 0.5f : static_cast<float>(pick(1, 15));
                return std::string(" ").append(number(intended.days));
            case Prompt::Selection: {
                static constexpr char LETTERS[] = "PpIiSsAa";
                static constexpr CycleSelection SELECTIONS[] = {CycleSelection::Physical, CycleSelection::Intellectual,
                                                                CycleSelection::Sensitivity, CycleSelection::All};
                const int letter = pick(0, 7);
                // The letters stand in pairs of capital and small, in the order of the selections:
                // index 5 is "s", and 5 / 2 = 2 gives Sensitivity.
                intended.selection = SELECTIONS[letter / 2];
                return std::string(1, LETTERS[letter]);
            }
            case Prompt::OperatorMessage: break;
        }
        return "";
    }

    // A line near the bounds of the answers, or beyond them, or malformed.
    std::string edgeLine(Prompt prompt) {
        static constexpr std::array<const char*, 30> FIELDS = {
            "-1",   "0",    "-0",   "0.5",   "1",      "12",   "12.0000001", "12.5", "13",    "31",
            "31.5", "32",   "1988", "19 88", "88",     "1E30", "3.4E38",     "1E39", "1D400", "-1E-45",
            "&H10", "&O17", "&17",  "5%",    "70000%", "1.5&", "\"7\"",      "",     "abc",   ".5"};
        static constexpr std::array<const char*, 10> SELECTION_LINES = {"p",  "  P  ", "x",   "PI",  "\"a\"",
                                                                        "s,", "",      "\"S", "A,B", "ii"};
        if (prompt == Prompt::Selection) return SELECTION_LINES[static_cast<std::size_t>(pick(0, 9))];
        // A date takes three fields and a day count one, so these ranges give lines with too few
        // fields, the right number and too many.
        const int fields = prompt == Prompt::DayCount ? pick(1, 2) : pick(2, 4);
        std::string line;
        for (int i = 0; i < fields; ++i) {
            if (i > 0) line += ",";
            // The day count stays small enough to be drawn quickly.
            line += prompt == Prompt::DayCount && i == 0
                        ? std::array{"0", "-5", "0.5", "3", "15", "1E-3", "&HF", "", "5x", "1E400"}
                              [static_cast<std::size_t>(pick(0, 9))]
                        : FIELDS[static_cast<std::size_t>(pick(0, 29))];
        }
        return line;
    }

    // Queues one line for the prompt on the screen. Either it is a random or edge line, which may
    // be refused and asked again, or it is a valid answer typed after a storm that must leave no
    // trace in it.
    void answerDialog() {
        const PromptPlace place = findPrompt(state.console.screen);
        if (!place.found || place.prompt == Prompt::OperatorMessage) {
            fail("the dialog waits for a key without its prompt on the screen");
            return;
        }
        if (typeRandomLines && pick(0, 9) < 6) {
            intended.known = false;  // whatever was typed may be what is accepted
            if (pick(0, 1) == 0) {
                storm(ENTER, true);
            } else {
                type(edgeLine(place.prompt));
            }
            keys.push_back(ENTER);
            return;
        }
        storm(ENTER, true);
        // The order matters: the storm has no Enter in it, so its line is still open here, and
        // Escape empties it before the answer is typed.
        keys.push_back(ESC);  // the storm's line goes
        type(validAnswer(place.prompt));
        keys.push_back(ENTER);
    }

    // Gives the next keys for whatever prompt the program waits at.
    void refill() {
        // takeKey calls this with an empty queue, so the stage and the screen are those of the
        // prompt the program waits at now. Each script ends with the key that leaves the prompt,
        // and the storm before it excludes that key.
        if (inputEnds) return;
        if (isStage(state, "title screen")) {
            storm(" ", false);
            type(" ");
        } else if (isStage(state, "chart dialog")) {
            // The start date opens the dialog, so whatever was typed before it no longer counts. A
            // random line at this or a later prompt makes the answers unknown again for the rest
            // of the dialog.
            if (findPrompt(state.console.screen).prompt == Prompt::StartDate) intended.known = true;
            answerDialog();
        } else if (isStage(state, "chart summary")) {
            storm("12", false);
            type(pick(0, 1) == 0 ? "1" : "2");
        } else if (isStage(state, "screen chart") || isStage(state, "printer readiness")) {
            storm(ENTER, false);
            keys.push_back(ENTER);
        } else if (isStage(state, "printer chart")) {
            ++operatorAnswers;
            storm(ENTER, true);
            keys.push_back(ESC);  // any line will do; an empty one is never refused
            keys.push_back(ENTER);
        } else if (isStage(state, "another chart question")) {
            storm("yYnN", false);
            // With two charts left the answers are yes, yes and no, which makes three charts in
            // the run.
            type(chartsLeft-- > 0 ? (pick(0, 1) == 0 ? "y" : "Y") : (pick(0, 1) == 0 ? "n" : "N"));
        } else {
            fail(std::string("a key wait at the stage ") + state.stageName);
            inputEnds = true;
            return;
        }
        if (keyBudget >= 0 && keysGiven + static_cast<long>(keys.size()) > keyBudget) {
            // The queue was empty before this script, so given and queued keys add up exactly:
            // with a budget of 100, 90 given and 25 queued, the first 10 stay. The key that leaves
            // the prompt is lost in any such cut.
            keys.resize(static_cast<std::size_t>(std::max(0L, keyBudget - keysGiven)));
            inputEnds = true;
        }
    }

    void checkCursor(const ScreenModel& screen, const char* when) {
        // Column 81 is allowed: it is the pending wrap after a character in column 80.
        if (screen.row < 1 || screen.row > SCREEN_ROWS || screen.column < 1 || screen.column > SCREEN_COLUMNS + 1) {
            fail(std::string("cursor off the screen ") + when + ": row " + std::to_string(screen.row) + ", column " +
                 std::to_string(screen.column));
        }
    }

    // The line being typed: the cursor on it, nothing drawn past 255 characters.
    void checkTypedLine(const ScreenModel& screen) {
        const bool typing = isStage(state, "chart dialog") || isStage(state, "printer chart");
        if (!typing) return;
        const PromptPlace place = findPrompt(screen);
        if (!place.found) {
            fail(std::string("a key wait without a prompt at the stage ") + state.stageName);
            return;
        }
        // As an offset, column 81 of row 10 is 9 * 80 + 80 = 800, the same as column 1 of row 11,
        // so a pending wrap needs no case of its own.
        const int cursor = (screen.row - 1) * SCREEN_COLUMNS + screen.column - 1;
        // After 255 characters the cursor may stand just behind the last one, so an offset of 255
        // from the start is still on the line.
        if (cursor < place.lineStart || cursor > place.lineStart + static_cast<int>(255)) {
            fail("the cursor is not on the typed line");
        }
        // The length is taken from the last cell that is not blank, down to the end of the screen,
        // so anything left below the prompt counts as typed too. From a start at 738, a last
        // character at 992 gives 992 - 738 + 1 = 255. Blanks typed at the end are not seen.
        int extent = 0;
        for (int offset = place.lineStart; offset < SCREEN_ROWS * SCREEN_COLUMNS; ++offset) {
            if (rowCells(screen, offset / SCREEN_COLUMNS + 1)[static_cast<std::size_t>(offset % SCREEN_COLUMNS)] !=
                BLANK) {
                extent = offset - place.lineStart + 1;
            }
        }
        if (extent > 255) fail("the typed line shows " + std::to_string(extent) + " characters");
        longestLine = std::max(longestLine, extent);
    }

    bool dateInBounds(float month, float day, float year) {
        // The year has no upper bound, so an infinite one would pass without the test for finite
        // values.
        return std::isfinite(month) && std::isfinite(day) && std::isfinite(year) && month > 0 && month <= 12 &&
               day > 0 && day <= 31 && year > 0;
    }

    // After the dialog: every answer within its bounds; as intended when the
    // operator's own answers are the ones accepted.
    void checkAnswers() {
        const ProgramState& s = state;
        if (!dateInBounds(s.startMonth, s.startDay, s.startYear)) fail("start date out of bounds");
        if (!dateInBounds(s.birthMonth, s.birthDay, s.birthYear)) fail("birth date out of bounds");
        if (!std::isfinite(s.daysToDisplay) || !(s.daysToDisplay > 0)) fail("day count out of bounds");
        const int selection = static_cast<int>(s.selection);
        if (selection < 0 || selection > 3) fail("selection out of bounds");
        // The conditions are negated as a whole so that a NaN fails them; written as "less than
        // zero" they would let it through.
        if (!(s.chartRow.daysSinceBirth >= 0) || !(s.birthWeekday >= 0 && s.birthWeekday < 7)) {
            fail("derived values out of bounds");
        }
        if (intended.known) {
            const bool same = s.startMonth == intended.start[0] && s.startDay == intended.start[1] &&
                              s.startYear == intended.start[2] && s.birthMonth == intended.birth[0] &&
                              s.birthDay == intended.birth[1] && s.birthYear == intended.birth[2] &&
                              s.daysToDisplay == intended.days && s.selection == intended.selection;
            if (!same) fail("the dialog accepted something else than the answers typed after the storms");
        }
    }

    // Puts the run in place of display, keyboard and printer. The hooks capture nothing and find
    // the run again through the context pointer.
    void attach() {
        ConsoleServices& console = state.console;
        blankScreenModel(console.screen);
        console.display = Display{};
        console.display.context = this;
        console.display.present = [](void* context, const ScreenModel& screen) {
            StormRun& run = *static_cast<StormRun*>(context);
            run.checkCursor(screen, "at a key wait");
            run.checkTypedLine(screen);
            const bool afterDialog = isStage(run.state, "chart summary") || isStage(run.state, "screen chart") ||
                                     isStage(run.state, "printer readiness") || isStage(run.state, "printer chart") ||
                                     isStage(run.state, "another chart question");
            // Checked again at each present after the dialog, so a later stage that changes an
            // answer is caught as well. During the dialog the answers may be half replaced.
            if (afterDialog) run.checkAnswers();
        };
        console.display.rowsScrolling = [](void* context, const ScreenModel& screen) {
            static_cast<StormRun*>(context)->checkCursor(screen, "when scrolling");
        };
        console.display.screenClearing = [](void* context, const ScreenModel& screen) {
            StormRun& run = *static_cast<StormRun*>(context);
            run.checkCursor(screen, "when clearing");
            if (isStage(run.state, "chart summary")) ++run.summaries;
        };
        console.display.bell = [](void* context) { ++static_cast<StormRun*>(context)->bells; };
        console.keyboard = Keyboard{};
        console.keyboard.context = this;
        console.keyboard.takeKey = [](void* context, Text& key) {
            StormRun& run = *static_cast<StormRun*>(context);
            // The queue is refilled when it has run dry, not before, so that each script is chosen
            // for the prompt then on the screen. If it stays empty the input has ended.
            if (run.keys.empty()) run.refill();
            if (run.keys.empty()) return false;
            key = run.keys.front();
            run.keys.pop_front();
            ++run.keysGiven;
            return true;
        };
        console.keyboard.waitForKey = [](void* context) {
            // This does not refill: the program has to ask takeKey first, and a wait on an empty
            // queue then means that no key will come.
            if (static_cast<StormRun*>(context)->keys.empty()) throw InputEnded{};
        };
        console.keyboard.serviceEvents = [](void* context) {
            // A chart longer than any the operator asks for: a stray answer
            // was taken as a huge day count. End the input there.
            StormRun& run = *static_cast<StormRun*>(context);
            // The count runs over all charts of the run. inputEnds is set before the throw, so
            // that runAndCheck expects the exit status for ended input.
            if (++run.chartLines > 5000) {
                run.inputEnds = true;
                throw InputEnded{};
            }
        };

        // A printer that fails now and then, at opening and while printing.
        for (int i = pick(0, 2); i > 0; --i) printer.openFailures.push_back(pick(0, 1) == 0 ? 67 : 70);
        static constexpr ErrorNumber WRITE_FAILURES[] = {24, 25, 27, 57, ACCEPTED_IN_PART};
        std::size_t at = 0;
        for (int i = pick(0, 6); i > 0; --i) {
            // Each distance is added to the last, so the places never go down, and two faults may
            // share one: 400, 0 and 900 give 400, 400 and 1300.
            at += static_cast<std::size_t>(pick(0, 1500));
            printer.faults.push_back({at, WRITE_FAILURES[pick(0, 4)]});
        }
        state.printer.device = testPrinterDevice(printer);
    }

    void runAndCheck() {
        attach();
        int status = -1;
        try {
            status = runProgram(state);
        } catch (...) {
            fail("an exception left the program");
            return;
        }
        // A cut script lacks the key that leaves its prompt, so such a run must finish by the end
        // of the input and cannot reach the farewell.
        const int expected = inputEnds ? EXIT_INPUT_ENDED : 0;
        if (status != expected) {
            fail("exit status " + std::to_string(status) + " where " + std::to_string(expected) + " was due");
        }
        // The script for the last question ends with the "n" that leaves the program, so keys
        // still queued mean that it ended before its last answer.
        if (status == 0 && !keys.empty()) fail("keys left over after the farewell");
        if (status == 0 && state.printer.open) fail("the printer channel stayed open");
        checkCursor(state.console.screen, "at the end");
    }
};

struct StormTotals {
    int programs = 0, ended = 0, inputEnded = 0, summaries = 0, operatorAnswers = 0, bells = 0, longestLine = 0;
};

StormTotals runStorms(unsigned firstSeed, int programs, bool typeRandomLines) {
    StormTotals totals;
    for (int i = 0; i < programs; ++i) {
        // Each program has its own seed, so a reported one can be run alone: seed 1042 of the
        // first test is runStorms(1042, 1, false).
        StormRun run(firstSeed + static_cast<unsigned>(i), typeRandomLines);
        run.runAndCheck();
        ++totals.programs;
        (run.inputEnds ? totals.inputEnded : totals.ended) += 1;
        totals.summaries += run.summaries;
        totals.operatorAnswers += run.operatorAnswers;
        totals.bells += run.bells;
        totals.longestLine = std::max(totals.longestLine, run.longestLine);
    }
    return totals;
}

// Storms of edits at every prompt, each followed by the key that leaves it:
// the program goes where the operator sends it and takes exactly its answers.
TEST(KeyStormTest, StormsAtEveryPromptLeaveTheAnswersAsTyped) {
    failuresReported = 0;
    const StormTotals totals = runStorms(1000, 300, false);
    // The storms reached what they are for.
    EXPECT_GT(totals.ended, 100);
    // These lower bounds keep the test from passing while the storms miss their prompts. About a
    // third of the 300 programs have a key budget, and some of those finish within it.
    EXPECT_GT(totals.inputEnded, 20);
    EXPECT_GT(totals.summaries, 300);
    EXPECT_GT(totals.operatorAnswers, 100);
    EXPECT_GT(totals.bells, 1000);
    // Equality checks both sides: some flood filled the line to the limit, and none went past it.
    EXPECT_EQ(totals.longestLine, 255);
}

// Whole lines typed at the dialog, random ones and ones on and beyond the
// bounds: whatever is accepted lies within the bounds.
TEST(KeyStormTest, RandomLinesAtTheDialogAreAcceptedOnlyWithinTheBounds) {
    failuresReported = 0;
    // Where a run happens to type valid answers at every prompt of a dialog, they are compared
    // exactly here too.
    const StormTotals totals = runStorms(50000, 300, true);
    EXPECT_GT(totals.ended, 100);
    EXPECT_GT(totals.summaries, 300);
    EXPECT_EQ(totals.longestLine, 255);
}

}  // namespace
