// The entry of the picture module, the shared object that the program opens
// when it first draws a picture: the only one that links cairo, pango and
// libpaper, so that a run drawing none never loads them.
#include <cstdio>
#include <exception>
#include <type_traits>

#include "picture/picture_output.h"

extern "C" __attribute__((visibility("default"))) const int tripulsariumPictureInterface = PICTURE_INTERFACE;

extern "C" __attribute__((visibility("default"))) void tripulsariumDrawPicture(const PictureRequest* request,
                                                                               PictureOutcome* outcome) {
    // Nothing may unwind into the program, whose runtime may not be this one.
    try {
        drawPicture(*request, *outcome);
    } catch (const std::exception& failure) {
        *outcome = PictureOutcome{};
        outcome->status = PICTURE_FAILED;
        std::snprintf(outcome->text, sizeof outcome->text, "cannot draw the picture: %s", failure.what());
    } catch (...) {
        *outcome = PictureOutcome{};
        outcome->status = PICTURE_FAILED;
        std::snprintf(outcome->text, sizeof outcome->text, "cannot draw the picture");
    }
}
static_assert(std::is_same_v<decltype(tripulsariumDrawPicture), PictureEntry>);
