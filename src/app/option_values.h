// The readers of the options' values, which the configuration file's
// settings pass too: dates (M,D,Y as the dialog takes them, or ISO 8601),
// days, cycles, --color's words, format names, picture sizes, person names.
// Each gives false and says why when it refuses.
#pragma once
#include <string>

#include "app/command_line.h"
#include "calendar/date_walk.h"
#include "state/devices.h"
#include "state/program_state.h"

bool readDate(const char* value, ChartDate& date, std::string& why);
bool readDays(const char* value, float& days, std::string& why);
bool readCycles(const char* value, CycleSelection& selection, std::string& why);
// Null (--color without a word) is always.
bool readColour(const char* value, ColourChoice& choice, std::string& why);
bool readFormat(const char* value, BatchFormat& format, std::string& why);
// The format's name as --format takes it.
const char* batchFormatName(BatchFormat format);
// WxH in pixels, each side within the picture's bounds.
bool readSize(const char* value, int& width, int& height, std::string& why);
// The NAME of --who, as a key of the file may hold it.
bool readPersonName(const std::string& name, std::string& why);
