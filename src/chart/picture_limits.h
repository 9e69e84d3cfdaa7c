// The limits of the picture formats, which the command line checks and the
// picture module draws within.
#pragma once

// The image's default size and its bounds, in pixels (SVG in px units).
constexpr int PICTURE_DEFAULT_WIDTH = 1200;
constexpr int PICTURE_DEFAULT_HEIGHT = 600;
constexpr int PICTURE_MIN_SIDE = 320;
constexpr int PICTURE_MAX_SIDE = 4000;  // a PNG of 4000 x 4000 takes 64 MB while drawn
// An SVG or PNG holds at most as many days as it is pixels wide (a day
// narrower than a pixel is no longer a picture of days); a PDF at most a
// hundred years, a month a page (about 1200 pages).
constexpr double PDF_MAX_DAYS = 36600;
