// Today's date from the real-time clock and the time zone's rules.
#include "platform/session/local_date.h"

#include <cerrno>
#include <cstdlib>
#include <time.h>

ChartDate localDate() {
    const time_t now = time(nullptr);
    tm fields{};
    // A clock that the time zone's rules cannot place: the date in UTC.
    if (!localtime_r(&now, &fields)) gmtime_r(&now, &fields);
    return ChartDate{static_cast<float>(fields.tm_mon + 1), static_cast<float>(fields.tm_mday),
                     static_cast<float>(fields.tm_year + 1900)};
}

std::string utcTimeStamp() {
    time_t now = time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && epoch[0] != '\0') {
        char* end = nullptr;
        errno = 0;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (errno == 0 && *end == '\0' && seconds >= 0) now = static_cast<time_t>(seconds);
    }
    tm fields{};
    char text[32];
    if (!gmtime_r(&now, &fields) || strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &fields) != 16) {
        return "19700101T000000Z";
    }
    return text;
}
