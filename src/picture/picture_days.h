// The days of a picture: each day's date, weekday, marks and cycle values,
// walked from the chart start as the other batch formats walk them, so that
// the curves go through the same values as the CSV's.
#pragma once
#include <cstddef>
#include <vector>

#include "chart/cycles.h"
#include "picture/picture_request.h"
#include "state/program_state.h"

struct PictureDay {
    double count = 0;  // days since birth, negative before it
    float month = 0, day = 0, year = 0;
    float weekday = 0;  // the weekday remainder, 0 Wednesday
    bool birthday = false;
    float age = 0;
    bool today = false;
    double value[CYCLE_COUNT] = {};
    bool critical[CYCLE_COUNT] = {};
};

// Saturday and Sunday.
bool isWeekend(const PictureDay& day);

// Fills the state from the request as the dialog would, and puts its rows
// before the first day.
void startPictureDays(ProgramState& state, const PictureRequest& request);

// The number of days the picture has.
std::size_t pictureDayCount(const ProgramState& state);

// The next count days (fewer at the chart's end) into days, which is
// cleared first.
void nextPictureDays(ProgramState& state, const PictureRequest& request, std::size_t count,
                     std::vector<PictureDay>& days);
