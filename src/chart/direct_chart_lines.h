// The day lines of a long screen chart composed straight into the display's
// output (a transcript), for the stretch whose rows scroll off before anything
// reads them from the screen.
#pragma once
#include <cstdint>

#include "chart/date_part_texts.h"
#include "state/program_state.h"

// Writes up to `lines` further day lines, with their banners, through the
// display's direct rows, when it has them, at least 23 lines are left and the
// screen is as a long chart leaves it between lines (the cursor at row 24,
// column 1, row 24 blank, rows 1..23 ASCII). The output, the row state and
// the screen end as writing the lines on the screen leaves them. Returns the
// number of lines written, 0 when none could be.
std::uint64_t writeDirectChartLines(ProgramState& state, const DatePartTexts& texts, std::uint64_t lines);

// The current row's day line as the screen chart composes it from column 1,
// into cells with the room of a row: the date part over 18 blanks, then the
// plot area. Returns the row's length, the column of the plot area's
// rightmost symbol; the cells past it are blanks.
int composeDayRow(ProgramState& state, const DatePartTexts& texts, std::uint8_t* cells);
