/*
 * Walks a fixed run of days from the request's first day and tells how each selected cycle stands
 * on that day and when its next critical day and peak come. The request is stored in the program
 * state first, since the walk, the selection and the birth date are all read from there. The
 * walked days are collected once in a vector, and each cycle's glance refers to them by index, so
 * an index is also a distance in days. The text and the JSON are both built from these same
 * glances.
 */
#include "app/today_glance.h"

#include <vector>

#include "app/batch_chart.h"
#include "app/batch_formats.h"
#include "calendar/date_texts.h"
#include "chart/cycles.h"
#include "chart/day_walk.h"
#include "console/number_format.h"
#include "console/output_buffer.h"

namespace {

// A day of the walk, as far as the glance needs it.
struct GlanceDay {
    std::string date;
    // The weekday remainder, 0 for Wednesday; weekdayNameText counts from 1, so its callers here
    // add 1.
    float weekday;
    // Negative before the birth, 0 on the day itself.
    float dayCount;
    bool birthday;
    float year;
};

// What the cycle does on the day, and its word in the text and in JSON.
enum Trend { CRITICAL, PEAK, LOW, RISING, FALLING };
// Indexed by Trend, so the words must stay in the order of the enumerators.
constexpr const char* TREND_WORDS[] = {"critical", "peak", "low", "rising", "falling"};

struct CycleGlance {
    const Cycle* cycle;
    std::string value;  // the CSV's text of it
    const char* trend;
    // The search starts at index 1, so a found index is at least 1 and -1 cannot be mistaken for a
    // day.
    int nextCritical = -1;  // index of the day, -1 for none within the days walked
    int nextPeak = -1;
};

// The order decides: a day that passes several tests takes the first word, critical before peak
// before low. Otherwise the next day's value is compared with this one's, and a tie counts as
// falling.
Trend trendOf(double count, double period) {
    if (isCriticalDay(count, period)) return CRITICAL;
    if (isPeakDay(count, period)) return PEAK;
    if (isLowDay(count, period)) return LOW;
    return cycleValue(count + 1, period) > cycleValue(count, period) ? RISING : FALLING;
}

// The callback is generic over the walk's number type; the casts bring its numbers to one float
// record, so the rest of the code needs no templates.
std::vector<GlanceDay> walkedDays(ProgramState& state) {
    std::vector<GlanceDay> days;
    walkChart(state, [&]<typename Number>(const DayLine<Number>& day, std::uint64_t) {
        days.push_back(
            {dateText(static_cast<float>(day.month), static_cast<float>(day.day), static_cast<float>(day.year)),
             static_cast<float>(day.weekday), static_cast<float>(day.dayCount), day.birthday,
             static_cast<float>(day.year)});
    });
    return days;
}

// Needs at least one day, because days[0] is read unchecked.
CycleGlance glanceOf(const Cycle& cycle, const std::vector<GlanceDay>& days) {
    const double count = days[0].dayCount;
    CycleGlance glance{&cycle, valueText(cycleValue(count, cycle.period)), TREND_WORDS[trendOf(count, cycle.period)]};
    // Day 0 is left out, so a cycle that is critical today still reports a later critical day. The
    // tests for a negative index keep the first hit: with critical days at 3 and 15, nextCritical
    // stays 3.
    for (std::size_t i = 1; i < days.size(); ++i) {
        const double later = days[i].dayCount;
        if (glance.nextCritical < 0 && isCriticalDay(later, cycle.period)) glance.nextCritical = static_cast<int>(i);
        if (glance.nextPeak < 0 && isPeakDay(later, cycle.period)) glance.nextPeak = static_cast<int>(i);
    }
    return glance;
}

std::string padded(std::string text, std::size_t width, bool right = false) {
    // Text that is too long is returned uncut; without this test the unsigned subtraction below
    // would wrap to a huge width.
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

std::string distanceText(int days) { return days == 1 ? "in 1 day" : "in " + std::to_string(days) + " days"; }

// The day's line: its weekday and date, and where it stands from the birth
// (of the person named, if any).
std::string headline(const ProgramState& state, const GlanceDay& day, const std::string& birth) {
    std::string line = weekdayNameText(day.weekday + 1) + " " + day.date + ": ";
    // The sign is dropped for the wording: a count of -10 reads "10 days before the birth".
    if (day.dayCount < 0) return line + countText(-day.dayCount) + " days before the birth on " + birth;
    if (day.dayCount == 0) return line + "the day of the birth";
    if (day.birthday) line += "birthday " + bareNumberText(birthdayAgeIn(state, day.year)) + ", ";
    return line + countText(day.dayCount) + " days since the birth on " + birth;
}

void writeText(const ProgramState& state, const std::vector<GlanceDay>& days, const std::vector<CycleGlance>& cycles,
               const std::string& birth, OutputBuffer& out) {
    std::string text = headline(state, days[0], birth) + "\n";
    text += "                value  today     next critical          next peak\n";
    for (const CycleGlance& glance : cycles) {
        std::string line = padded(glance.cycle->name, 12) + "  " + padded(glance.value + "%", 7, true) + "  " +
                           padded(glance.trend, 8) + "  ";
        // Each column is 23 wide after 33 characters of name, value and trend, which is where the
        // heading's words start; change the widths and the heading together.
        for (const int next : {glance.nextCritical, glance.nextPeak}) {
            // The first day was not searched, so 35 walked days give "none in 34 days".
            const std::string when = next < 0 ? "none in " + std::to_string(days.size() - 1) + " days"
                                              : days[static_cast<std::size_t>(next)].date + " " + distanceText(next);
            line += padded(when, 23);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
    }
    appendOutput(out, text);
}

std::string jsonNext(const std::vector<GlanceDay>& days, int next) {
    if (next < 0) return "null";
    return "{\"date\":\"" + days[static_cast<std::size_t>(next)].date + "\",\"in_days\":" + std::to_string(next) + "}";
}

void writeJson(const ProgramState& state, const std::vector<GlanceDay>& days, const std::vector<CycleGlance>& cycles,
               const std::string& birth, const std::string& person, OutputBuffer& out) {
    const GlanceDay& day = days[0];
    // Strings go in unescaped, so the person's name must hold no quote or backslash, as
    // PERSON_NAME_RULE demands.
    std::string text = "{\"date\":\"" + day.date + "\",\"weekday\":\"" + weekdayNameText(day.weekday + 1) +
                       "\",\"birth\":\"" + birth + "\",\"who\":" + (person.empty() ? "null" : "\"" + person + "\"") +
                       ",\"days_since_birth\":" + countText(day.dayCount) + ",\"birthday\":";
    // The field holds the age reached, not true or false, and null on other days.
    text += day.birthday ? countText(birthdayAgeIn(state, day.year)) : "null";
    text += ",\"cycles\":{";
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        const CycleGlance& glance = cycles[i];
        if (i > 0) text += ',';
        text += "\n\"" + std::string(glance.cycle->fieldName) +
                "\":{\"value\":" + (glance.value.empty() ? "null" : glance.value) + ",\"today\":\"" + glance.trend +
                "\",\"next_critical\":" + jsonNext(days, glance.nextCritical) +
                ",\"next_peak\":" + jsonNext(days, glance.nextPeak) + "}";
    }
    text += "}}\n";
    appendOutput(out, text);
}

}  // namespace

void writeTodayGlance(ProgramState& state, const BatchRequest& request, OutputBuffer& out) {
    BatchRequest walked = request;
    walked.daysToDisplay = GLANCE_DAYS;
    // Must come before the walk and before the birth date and selection are read from the state
    // below.
    storeBatchRequest(state, walked);
    const std::vector<GlanceDay> days = walkedDays(state);
    std::vector<CycleGlance> cycles;
    for (int c = 0; c < CYCLE_COUNT; ++c) {
        if (isSelected(state.selection, c)) cycles.push_back(glanceOf(CYCLES[c], days));
    }
    const std::string date = dateText(state.birthMonth, state.birthDay, state.birthYear);
    if (request.format == BatchFormat::Json) {
        writeJson(state, days, cycles, date, request.person, out);
        return;
    }
    // Only the text carries the name in brackets after the date; the JSON has its own "who" field.
    const std::string birth = request.person.empty() ? date : date + " (" + request.person + ")";
    writeText(state, days, cycles, birth, out);
}
