// Shows the screen model on a terminal: keeps a copy of what the terminal
// shows, sends only the cells that changed, scrolls rows 1..24 with the
// terminal's scrolling region, and collects everything in one growing output
// buffer whose flush function (the terminal's, or a test's) takes it in one
// piece.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/output_buffer.h"
#include "state/screen_model.h"

// The terminal's control strings: cup and csr in terminfo's parameter syntax
// (formatted, padding included, as they are used), the others as the bytes
// that go out.
struct TerminalStrings {
    std::string cursorAddress;  // cup: row, column counted from 0
    // csr: top and bottom row counted from 0; empty for a terminal without
    // one, whose rows 1..24 are redrawn instead of scrolled
    std::string scrollRegion;
    std::string clearScreen;    // clear: blank everything, cursor home
    std::string scrollForward;  // ind: on the bottom row of the region, scroll up
    // cuf: the cursor right by a count of cells, in terminfo's parameter
    // syntax; cuf1: right by one, as bytes. Empty for a terminal without
    // them: the cells in between are written again or the cursor addressed.
    std::string cursorForward;
    std::string cursorForwardOne;
    std::string bell;       // bel
    std::string keypadOn;   // smkx
    std::string keypadOff;  // rmkx
    // Writing the bottom right cell leaves the cursor there (xenl) instead of
    // wrapping (and so scrolling) at once.
    bool lastColumnSafe = true;
    // Colour: the bytes that set each colour of a chart line's letters
    // (setaf), and the reset of all attributes (sgr0); none while colour is
    // off.
    std::vector<std::string> letterColours;
    std::string attributesOff;
};

// The ECMA-48 / xterm forms, used where the terminal's description lacks one.
TerminalStrings ecmaTerminalStrings();

constexpr std::size_t RENDER_BUFFER_BOUND = 16384;

// While the terminal has not caught up, a long output looks at it again
// after this many scrolls.
constexpr int SCROLLS_PER_READY_LOOK = 32;
// A stamp that no row of a model has.
constexpr std::uint64_t UNKNOWN_STAMP = ~std::uint64_t{0};

struct TerminalRenderer {
    // The frame being made; its owner sets the flush function.
    OutputBuffer buffer = makeOutputBuffer(2 * RENDER_BUFFER_BOUND, true, nullptr, nullptr);
    // Whether the output takes more at once (a terminal that has caught up
    // with what it was sent), asked with the buffer's context. Null: always.
    bool (*outputReady)(void* context) = nullptr;
    TerminalStrings strings;
    bool utf8 = true;
    // By code: 1 + the index in strings.letterColours of the colour it is
    // shown in where its row's facts mark the cycle letters, 0 for none.
    std::array<std::uint8_t, 256> letterColourOfCode{};
    // What the terminal shows, rows 1..24 in a ring from shownTop as in the
    // model; unknown until the first clear or repaint. shownStamps holds, by
    // slot, the stamp of the model row that the shown row was last made
    // equal to: a model row with that stamp needs no look.
    std::array<ScreenRow, SCREEN_ROWS> shown{};
    std::array<std::uint64_t, SCREEN_ROWS> shownStamps{};
    int shownTop = 0;
    bool shownKnown = false;
    // The terminal fell behind: the buffer waits for it, and the model's
    // scrolls meanwhile are only counted. Once the terminal is ready the
    // buffer goes, the terminal scrolls as often, and the rows are brought up
    // to the model: the frames between are skipped, never a cell.
    bool behind = false;
    int pendingScrolls = 0;
    int scrollsSinceLook = 0;
    // Where the terminal's cursor is (1-based); 0 when not known.
    int cursorRow = 0;
    int cursorColumn = 0;
    // A long output goes out once the frame is past this size.
    std::size_t bufferBound = RENDER_BUFFER_BOUND;
    // The cursor moves as formatted from strings.cursorAddress, by cell, made
    // when first needed (a long chart asks for the same few on every line);
    // the table itself is made at the first move, so a run that never draws
    // has none.
    std::string movesPattern;
    std::vector<std::string> moves;
    // The moves right without an address (cuf, or cuf1 repeated where that
    // is shorter), by count, from these two strings; made all at the first.
    std::string forwardPattern;
    std::string forwardOnePattern;
    std::vector<std::string> forwardMoves;
};

// Brings the terminal up to the model (changed cells, then the cursor) in
// the buffer. When the copy is unknown, sets the scrolling region, clears
// and draws everything.
void renderUpdate(TerminalRenderer& renderer, const ScreenModel& screen);
// The model's rows 1..24 are about to move up: shows the model as it is, then
// scrolls the terminal and the copy. Writes the buffer out when it has grown
// past its bound and then returns true.
bool renderScroll(TerminalRenderer& renderer, const ScreenModel& screen);
// The model is about to be blanked: clears the terminal.
void renderClear(TerminalRenderer& renderer);
// Forgets what the terminal shows, so that the next update repaints it all
// (after a resize or a resume).
void forgetShownScreen(TerminalRenderer& renderer);
void renderBell(TerminalRenderer& renderer);
// Hands the frame to the buffer's flush function.
void flushRenderer(TerminalRenderer& renderer);
// The last row of the copy that is not blank, 0 when all are.
int lastUsedRow(const TerminalRenderer& renderer);
// Row 1..25 of the copy of what the terminal shows.
const ScreenRow& shownRow(const TerminalRenderer& renderer, int row);

// The bytes that give the terminal back: the attributes reset (where colour
// is on), the scrolling region reset to all terminalRows rows, keypad mode
// off, the cursor at column 1 of a new line below row cursorRow.
std::string terminalEndingBytes(const TerminalStrings& strings, int terminalRows, int cursorRow);
