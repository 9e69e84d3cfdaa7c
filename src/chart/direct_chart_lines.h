// The day lines of a long screen chart composed straight into the display's
// output (a transcript), for the stretch whose rows scroll off before anything
// reads them from the screen.
#pragma once
#include <cstdint>

#include "chart/line_composer.h"
#include "state/program_state.h"

// Writes up to `lines` further day lines, with their banners, through the
// display's direct rows, when it has them, at least 23 lines are left and the
// screen is as a long chart leaves it between lines (the cursor at row 24,
// column 1, row 24 blank, rows 1..23 ASCII): each line composed in the screen
// layout straight into the output. The output, the row state and the screen
// end as writing the lines on the screen leaves them. Returns the number of
// lines written, 0 when none could be.
std::uint64_t writeDirectChartLines(ProgramState& state, LineTexts& texts, std::uint64_t lines);
