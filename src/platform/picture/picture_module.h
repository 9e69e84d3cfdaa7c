// The picture module, opened when the first picture is drawn: found beside
// the program, else where it is installed relative to the program.
#pragma once
#include "picture/picture_request.h"

// Draws the request through the module; without the module, a failure whose
// text says why.
void drawPictureThroughModule(const PictureRequest& request, PictureOutcome& outcome);
