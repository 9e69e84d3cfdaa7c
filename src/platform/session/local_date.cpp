// Today's date from the real-time clock and the time zone's rules.
#include "platform/session/local_date.h"

#include <time.h>

ChartDate localDate() {
    const time_t now = time(nullptr);
    tm fields{};
    // A clock that the time zone's rules cannot place: the date in UTC.
    if (!localtime_r(&now, &fields)) gmtime_r(&now, &fields);
    return ChartDate{static_cast<float>(fields.tm_mon + 1), static_cast<float>(fields.tm_mday),
                     static_cast<float>(fields.tm_year + 1900)};
}
