// The picture's texts, laid out by pango in the DejaVu Sans face (the
// package depends on its font package), and the dates of the titles.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>
#include <string>

enum class TextAnchor { Left, Centre, Right };

// One layout reused for every text drawn on one cairo context.
struct PictureText {
    PangoLayout* layout = nullptr;
    PangoFontDescription* font = nullptr;
};

PictureText openPictureText(cairo_t* cr);
void closePictureText(PictureText& text);

// Empty when the chart's face, or one that stands in for it, has the
// letters and digits of its texts; else the line that says none was found.
std::string missingFontText();

// The width of the text at size (in user units).
double textWidth(PictureText& text, const std::string& words, double size, bool bold = false);
// Draws the text with its top at y and its left, centre or right at x.
void drawText(cairo_t* cr, PictureText& text, const std::string& words, double x, double y, double size,
              TextAnchor anchor, bool bold = false);

// "March 5, 1989" for a whole date of a named month, else the numbers as
// M/D/Y.
std::string titleDateText(float month, float day, float year);
