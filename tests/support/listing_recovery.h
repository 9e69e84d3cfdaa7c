// What a printed chart listing becomes when the device refuses one byte of it
// once and the failed output step is repeated after the operator's answer,
// worked out from the listing's layout alone: every layout line, banner,
// empty line and the form feed line is one step; a day line's steps are the
// weekday, the separator, the month, the day and year, the move to column 19
// (the padding), one step for each byte of columns 19 to 65 (a symbol, or the
// space a move writes), and the line end.
#pragma once
#include <cstddef>
#include <string>

// The clean listing with its byte `refused` refused once: what the device
// took of the failed step comes again, then the step and the rest of the
// listing. A repeated move still lands in its column, so a refusal in the
// padding or the plot area leaves the listing as it was; a repeated date
// step that pushes the date part past column 18 makes the move to column 19
// start a line of its own, as it does for any date part that long.
std::string listingAfterRefusal(const std::string& clean, std::size_t refused);
