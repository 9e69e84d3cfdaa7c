// Today's date on the calendar of the user's time zone (TZ, else the
// system's), for a batch chart that starts today; and the time in UTC, for
// the stamp of a calendar file.
#pragma once
#include <string>

#include "calendar/date_walk.h"

ChartDate localDate();
// The time now in UTC as iCalendar writes it, YYYYMMDDTHHMMSSZ; where
// SOURCE_DATE_EPOCH holds a count of seconds, that time instead, so that a
// file can be made again byte for byte.
std::string utcTimeStamp();
