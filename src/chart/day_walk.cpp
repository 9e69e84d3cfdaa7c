#include "chart/day_walk.h"

#include <cmath>

#include "chart/cycle_position.h"

namespace {

// Below this magnitude every whole float is exact, and so are its sums with 1.
constexpr double EXACT_LIMIT = 16777216.0;  // 2^24

constexpr int PHYSICAL_DAYS = static_cast<int>(PHYSICAL_PERIOD);
constexpr int SENSITIVITY_DAYS = static_cast<int>(SENSITIVITY_PERIOD);
constexpr int INTELLECTUAL_DAYS = static_cast<int>(INTELLECTUAL_PERIOD);

// value as a whole number, when it is one within the range.
bool wholeWithin(float value, double low, double high, std::int32_t& whole) {
    if (!(value >= low && value <= high) || value != std::floor(value)) return false;
    whole = static_cast<std::int32_t>(value);  // within the range: the conversion is safe
    return true;
}

// A month or day of the birth date, when whole and within a row's reach.
std::int32_t birthPart(float value, double high) {
    std::int32_t whole = 0;
    return wholeWithin(value, 1, high, whole) ? whole : 0;
}

int remainderOf(std::int32_t count, int period) {
    const int remainder = static_cast<int>(count % period);
    return remainder < 0 ? remainder + period : remainder;
}

bool isLeap(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

}  // namespace

bool startWholeRows(const ProgramState& state, std::uint64_t lines, WholeRows& rows) {
    const ChartRow& row = state.chartRow;
    if (static_cast<double>(lines) >= EXACT_LIMIT) return false;
    // Every count and the year grow by at most 1 a line.
    const double reach = EXACT_LIMIT - static_cast<double>(lines) - 1;
    if (!wholeWithin(row.rowDay, 1, 31, rows.day) || !wholeWithin(row.rowMonth, 1, 12, rows.month) ||
        !wholeWithin(row.rowWeekday, 0, 6, rows.weekday) || !wholeWithin(row.rowYear, -reach, reach, rows.year) ||
        !wholeWithin(row.rowDayCount, -reach, reach, rows.dayCount) ||
        !wholeWithin(row.daysSinceBirth, -reach, reach, rows.daysSinceBirth)) {
        return false;
    }
    for (int month = 1; month <= 12; ++month) {
        // February's leap day makes at most 31 too.
        if (!wholeWithin(state.calendar.daysInMonth[static_cast<std::size_t>(month)], 1, month == 2 ? 30 : 31,
                         rows.daysInMonth[month])) {
            return false;
        }
    }
    // The kept length, when it is one of a month of the tables; otherwise it
    // is worked out again at the next line, as the row state would.
    rows.lengthMonth = rows.lengthYear = rows.monthLength = 0;
    std::int32_t keptMonth = 0, keptYear = 0;
    if (wholeWithin(row.lengthMonth, 1, 12, keptMonth) && wholeWithin(row.lengthYear, -reach, reach, keptYear)) {
        rows.lengthMonth = keptMonth;
        rows.lengthYear = keptYear;
        rows.monthLength = rows.daysInMonth[keptMonth] + (keptMonth == 2 && isLeap(keptYear) ? 1 : 0);
        if (static_cast<float>(rows.monthLength) != row.rowMonthLength) rows.lengthMonth = 0;
    }
    rows.physical = remainderOf(rows.dayCount, PHYSICAL_DAYS);
    rows.sensitivity = remainderOf(rows.dayCount, SENSITIVITY_DAYS);
    rows.intellectual = remainderOf(rows.dayCount, INTELLECTUAL_DAYS);
    rows.birthMonth = birthPart(state.birthMonth, 12);
    rows.birthDay = birthPart(state.birthDay, 31);
    return true;
}

void stepWholeLines(WholeRows& rows, WholeLine* lines, std::size_t count) {
    const RemainderColumns columns = remainderColumns();
    WholeRows r = rows;  // in registers for the loop
    for (std::size_t i = 0; i < count; ++i) {
        ++r.dayCount;
        ++r.daysSinceBirth;
        ++r.day;
        ++r.weekday;
        if (r.month != r.lengthMonth || r.year != r.lengthYear) {
            r.monthLength = r.daysInMonth[r.month] + (r.month == 2 && isLeap(r.year) ? 1 : 0);
            r.lengthMonth = r.month;
            r.lengthYear = r.year;
        }
        if (r.day > r.monthLength) {
            ++r.month;
            r.day = 1;
        }
        if (r.weekday >= 7) r.weekday = 0;
        if (r.month > 12) {
            r.month = 1;
            ++r.year;
        }
        r.physical = r.physical + 1 == PHYSICAL_DAYS ? 0 : r.physical + 1;
        r.sensitivity = r.sensitivity + 1 == SENSITIVITY_DAYS ? 0 : r.sensitivity + 1;
        r.intellectual = r.intellectual + 1 == INTELLECTUAL_DAYS ? 0 : r.intellectual + 1;
        lines[i] = WholeLine{
            .year = r.year,
            .dayCount = r.dayCount,
            .month = static_cast<std::uint8_t>(r.month),
            .day = static_cast<std::uint8_t>(r.day),
            .weekday = static_cast<std::uint8_t>(r.weekday),
            .birthday = r.month == r.birthMonth && r.day == r.birthDay && r.dayCount >= 0,
            .physical = columns.physical[r.physical],
            .sensitivity = columns.sensitivity[r.sensitivity],
            .intellectual = columns.intellectual[r.intellectual],
            .physicalRemainder = static_cast<std::uint8_t>(r.physical),
            .sensitivityRemainder = static_cast<std::uint8_t>(r.sensitivity),
            .intellectualRemainder = static_cast<std::uint8_t>(r.intellectual),
        };
    }
    rows = r;
}

void storeWholeRows(ProgramState& state, const WholeRows& rows, const WholeLine& last) {
    ChartRow& row = state.chartRow;
    row.rowDay = static_cast<float>(rows.day);
    row.rowMonth = static_cast<float>(rows.month);
    row.rowYear = static_cast<float>(rows.year);
    row.rowWeekday = static_cast<float>(rows.weekday);
    row.rowDayCount = static_cast<float>(rows.dayCount);
    row.daysSinceBirth = static_cast<float>(rows.daysSinceBirth);
    row.lengthMonth = static_cast<float>(rows.lengthMonth);
    row.lengthYear = static_cast<float>(rows.lengthYear);
    row.rowMonthLength = static_cast<float>(rows.monthLength);
    row.cycleRemainders = CycleRemainders{row.rowDayCount, rows.physical, rows.sensitivity, rows.intellectual};
    const CycleSelection selection = state.selection;
    if (selection == CycleSelection::Physical || selection == CycleSelection::All) {
        row.physicalColumn = last.physical;
    }
    if (selection == CycleSelection::Sensitivity || selection == CycleSelection::All) {
        row.sensitivityColumn = last.sensitivity;
    }
    if (selection == CycleSelection::Intellectual || selection == CycleSelection::All) {
        row.intellectualColumn = last.intellectual;
    }
}
