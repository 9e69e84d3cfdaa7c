// A picture module that is not the program's: it writes "planted" where the
// picture would go, so a test sees whether the program called it. Built with
// the program's interface (one planted by someone else) and with another
// (one of another build).
#include "picture/picture_request.h"

extern "C" __attribute__((visibility("default"))) const int tripulsariumPictureInterface =
    PICTURE_INTERFACE + PLANTED_INTERFACE_OFFSET;

extern "C" __attribute__((visibility("default"))) void tripulsariumDrawPicture(const PictureRequest* request,
                                                                               PictureOutcome* outcome) {
    static const unsigned char PLANTED[] = "planted\n";
    *outcome = PictureOutcome{};
    outcome->error = request->write(request->writeContext, PLANTED, sizeof PLANTED - 1);
    outcome->status = outcome->error == 0 ? PICTURE_DRAWN : PICTURE_WRITE_FAILED;
}
