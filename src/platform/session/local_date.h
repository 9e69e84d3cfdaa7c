// Today's date on the calendar of the user's time zone (TZ, else the
// system's), for a batch chart that starts today.
#pragma once
#include "calendar/date_walk.h"

ChartDate localDate();
