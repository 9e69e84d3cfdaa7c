// The picture's texts, laid out by pango in the DejaVu Sans face (the
// package depends on its font package), found through a fontconfig
// configuration of the module's own that names only the two files it uses
// (the system's configuration where they are missing); drawn as glyphs, or
// kept as SVG <text> elements; and the dates of the titles.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>
#include <string>

enum class TextAnchor { Left, Centre, Right };

// One layout reused for every text drawn on one cairo context. With
// svgText set, drawText adds a <text> element to it instead of drawing.
struct PictureText {
    PangoLayout* layout = nullptr;
    PangoFontDescription* font = nullptr;
    std::string* svgText = nullptr;
};

// The family named in an SVG's texts, the face first.
constexpr const char* SVG_FONT_FAMILY = "DejaVu Sans, Verdana, sans-serif";

PictureText openPictureText(cairo_t* cr, std::string* svgText = nullptr);
void closePictureText(PictureText& text);

// Empty when the chart's face, or one that stands in for it, has the
// letters and digits of its texts; else the line that says none was found.
std::string missingFontText();

// The width of the text at size (in user units).
double textWidth(PictureText& text, const std::string& words, double size, bool bold = false);
// The height of a line of text at size: the face's ascent and descent.
double textHeight(PictureText& text, double size);
// Draws the text with its top at y and its left, centre or right at x, in
// the context's colour.
void drawText(cairo_t* cr, PictureText& text, const std::string& words, double x, double y, double size,
              TextAnchor anchor, bool bold = false);

// The words as XML character data.
void appendXmlText(std::string& out, const std::string& words);

// "March 5, 1989" for a whole date of a named month, else the numbers as
// M/D/Y.
std::string titleDateText(float month, float day, float year);
// "March 1989", else M/Y.
std::string titleMonthText(float month, float year);
