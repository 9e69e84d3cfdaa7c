// What the program hands the picture library: the chart request, the format
// and size, today's date and where the bytes go, as a plain record with C
// linkage, since the library is a module of its own opened at run time (the
// program and the module may each carry their own C++ runtime, so no C++
// object or exception crosses). The limits of the picture formats are in
// chart/picture_limits.h.
#pragma once
#include <cstddef>

#include "chart/picture_limits.h"

enum PictureFormat { PICTURE_SVG = 1, PICTURE_PNG = 2, PICTURE_PDF = 3 };

// Returns 0 after writing all of the bytes, else the errno of the failure.
using PictureWrite = int (*)(void* context, const unsigned char* data, std::size_t size);

struct PictureRequest {
    // The chart as the dialog takes it: dates as month, day, year.
    float startMonth, startDay, startYear;
    float birthMonth, birthDay, birthYear;
    float daysToDisplay;
    int selection;  // a CycleSelection
    int format;     // a PictureFormat
    int width, height;
    // The local date when the program started, marked where the chart spans it.
    int todayMonth, todayDay, todayYear;
    PictureWrite write;
    void* writeContext;
};

enum PictureStatus { PICTURE_DRAWN = 0, PICTURE_WRITE_FAILED = 1, PICTURE_FAILED = 2 };

struct PictureOutcome {
    int status;      // a PictureStatus
    int error;       // for PICTURE_WRITE_FAILED: the errno of the write
    char text[256];  // for PICTURE_FAILED: what went wrong
};

// The version of this interface (the records above and the entry below),
// exported by the module under its name and checked before the entry is
// called: raise it with every change of either.
constexpr int PICTURE_INTERFACE = 1;
constexpr const char* PICTURE_INTERFACE_NAME = "tripulsariumPictureInterface";

// The module's one entry, looked up by this name.
constexpr const char* PICTURE_ENTRY_NAME = "tripulsariumDrawPicture";
extern "C" {
typedef void PictureEntry(const PictureRequest* request, PictureOutcome* outcome);
}
