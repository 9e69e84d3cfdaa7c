// The libcups calls the spooler makes, declared by the library's own header
// and defined in cups_library.cpp, which opens the library at the first of
// them and hands each call on; without the library every call fails as a
// scheduler that cannot be reached. Included instead of <cups/cups.h>.
#pragma once
#include <cups/cups.h>
