// The screens of the program's own flow.
#include "app/program_screens.h"

#include "app/box_drawing.h"
#include "console/list_input.h"
#include "console/output_target.h"

// The title.

namespace {

// A text of this length is centred on column 40 when it starts here.
constexpr int centredColumn(std::size_t length) { return 40 - static_cast<int>(length - 1) / 2; }

// The - 1 leaves out the terminating null. 35 characters start at 40 - 34 / 2 = 23 and end at
// column 57, 17 columns on either side of 40. A text of another length stops the build here until
// the numbers are worked out again.
static_assert(sizeof FIRST_NOTICE_TEXT - 1 == 35 && centredColumn(35) == 23);
// 37 characters start at 40 - 36 / 2 = 22 and end at column 58, 18 columns on either side of 40.
static_assert(sizeof SECOND_NOTICE_TEXT - 1 == 37 && centredColumn(37) == 22);

}  // namespace

void showTitleScreen(ConsoleServices& console) {
    clearScreen(console);
    drawBox(console, 5, 12, 54, 13);
    writeLineAt(console, 11, 34, TITLE_TEXT);
    writeLineAt(console, 13, 34, VERSION_TEXT);
    writeLineAt(console, 16, centredColumn(sizeof FIRST_NOTICE_TEXT - 1), FIRST_NOTICE_TEXT);
    writeLineAt(console, 18, centredColumn(sizeof SECOND_NOTICE_TEXT - 1), SECOND_NOTICE_TEXT);
    writeLineAt(console, 22, 27, SPACE_BAR_TEXT);
    // The key must equal a single blank; any other key is read and dropped, and the screen stays
    // as it is.
    while (readKey(console) != " ") {
    }
}

// The question for another chart.

bool askForAnotherChart(ConsoleServices& console) {
    clearScreen(console);
    writeLineAt(console, 12, 25, ANOTHER_CHART_TEXT);
    // There is no default answer: Enter is ignored like the other keys, and the question is not
    // written again.
    for (;;) {
        const Text key = readKey(console);
        switch (key[0]) {
            case 'Y':
            case 'y': return true;
            case 'N':
            case 'n': return false;
            default: break;  // every other key, extended ones included, is ignored
        }
    }
}

// The farewell.

void showFarewell(ConsoleServices& console) {
    clearScreen(console);
    // The text's 18 characters, with one blank on either side, fill the inner width of 20.
    drawBox(console, 10, 29, 20, 3);
    writeLineAt(console, 12, 31, FAREWELL_TEXT);
}

// The destination menu.

namespace {

constexpr std::int16_t CHOICE_COLUMN = 30;
constexpr std::int16_t REQUEST_COLUMN = 31;

}  // namespace

ChartDestination chooseDestination(ProgramState& state) {
    const OutputTarget screen = screenTarget(state.console);
    // Moves on by two line ends instead of clearing, so that the menu joins what is already on the
    // screen.
    endLine(screen);
    endLine(screen);
    tabToColumn(screen, CHOICE_COLUMN);
    writeText(screen, "1- Send chart to SCREEN");
    endLine(screen);
    tabToColumn(screen, CHOICE_COLUMN);
    writeText(screen, "2- Send chart to PRINTER");
    endLine(screen);
    endLine(screen);
    tabToColumn(screen, REQUEST_COLUMN);
    writeText(screen, "Enter Selection Number");
    endLine(screen);
    for (;;) {
        // Only the keys 1 and 2 read as a number from 1 to 2.
        const double choice = numberValue(readKey(state.console));
        if (choice >= 1 && choice <= 2) {
            // Only 1 and 2 get this far, so the second branch stands for key 2 alone.
            return choice == 1 ? ChartDestination::Screen : ChartDestination::Printer;
        }
    }
}

// The printer readiness box.

namespace {

constexpr int READY_BOX_TOP_ROW = 16;
constexpr int READY_BOX_LEFT_COLUMN = 23;
// Room for the 31 characters of the message and two blanks on either side: 31 + 4 = 35.
constexpr int READY_BOX_INNER_WIDTH = 35;
constexpr int READY_BOX_INNER_HEIGHT = 3;
constexpr int READY_MESSAGE_ROW = 18;
constexpr int READY_MESSAGE_COLUMN = 26;

}  // namespace

void waitForPrinterReady(ProgramState& state) {
    ConsoleServices& console = state.console;
    drawBox(console, READY_BOX_TOP_ROW, READY_BOX_LEFT_COLUMN, READY_BOX_INNER_WIDTH, READY_BOX_INNER_HEIGHT);
    writeLineAt(console, READY_MESSAGE_ROW, READY_MESSAGE_COLUMN, "Turn on printer and press ENTER");
    // The whole key text is compared with that of Enter, so other keys are used up here and do not
    // reach the chart that follows.
    while (readKey(console) != characterText(ENTER_CODE)) {
    }
}
