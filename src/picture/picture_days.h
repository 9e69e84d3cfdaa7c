// The days of a picture: each day's date, weekday, marks and cycle values,
// walked from the chart start by the one day walk of the other batch
// formats, so that the curves go through the same values as the CSV's; and
// the rule that splits them into pages, a calendar month each.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/cycles.h"
#include "chart/day_walk.h"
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

// The two days lie in the same month of the same year.
bool isSameMonth(const PictureDay& one, const PictureDay& other);

// The most days a PDF page holds: a calendar month, or as many days of a
// chart whose dates never reach a month's end.
constexpr std::size_t PAGE_DAYS = 31;

// The day begins a new page after the page's days so far.
bool startsPage(const std::vector<PictureDay>& page, const PictureDay& day);

// Fills the state from the request as the dialog would.
void startPictureDays(ProgramState& state, const PictureRequest& request);

// The day of the chart line that the walk is at.
PictureDay pictureDay(const ProgramState& state, const PictureRequest& request, double count, float month, float day,
                      float year, float weekday, bool birthday);

// Calls visit with each day of the chart, in order.
template <typename Visit>
void walkPictureDays(ProgramState& state, const PictureRequest& request, Visit&& visit) {
    walkChart(state, [&](const auto& line, std::uint64_t) {
        visit(pictureDay(state, request, static_cast<double>(line.dayCount), static_cast<float>(line.month),
                         static_cast<float>(line.day), static_cast<float>(line.year), static_cast<float>(line.weekday),
                         line.birthday));
    });
}

// Calls onPage with the days of each PDF page in turn, a calendar month
// each (at most PAGE_DAYS).
template <typename OnPage>
void walkPages(ProgramState& state, const PictureRequest& request, OnPage&& onPage) {
    std::vector<PictureDay> page;
    page.reserve(PAGE_DAYS);
    walkPictureDays(state, request, [&](const PictureDay& day) {
        if (startsPage(page, day)) {
            onPage(static_cast<const std::vector<PictureDay>&>(page));
            page.clear();
        }
        page.push_back(day);
    });
    if (!page.empty()) onPage(static_cast<const std::vector<PictureDay>&>(page));
}

// The day in days that is today, or null.
const PictureDay* findToday(const std::vector<PictureDay>& days);
