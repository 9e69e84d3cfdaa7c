// The picture module, opened when the first picture is drawn, and only from
// the place where the build or the install put it: beside the program in the
// build folder, else at the install's place relative to the program's own
// folder. A module that anyone but root or the user could have planted or
// changed, or one of another interface, is refused unopened or uncalled.
#pragma once
#include <string>

#include "picture/picture_request.h"

// Opens the module at the first call (later calls give the same answer):
// true when it can draw; else false, with why in text.
bool openPictureModule(std::string& why);

// Draws the request through the module; without the module, a failure whose
// text says why.
void drawPictureThroughModule(const PictureRequest& request, PictureOutcome& outcome);
