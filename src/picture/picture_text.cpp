#include "picture/picture_text.h"

#include <cmath>

#include "calendar/date_texts.h"
#include "console/number_format.h"

namespace {

constexpr const char* FONT_FAMILY = "DejaVu Sans";
// The characters that the chart's texts are made of.
constexpr const char* FONT_PROBE = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 +-,.";

bool isWholeIn(float value, float low, float high) {
    return value >= low && value <= high && value == std::floor(value);
}

void setText(PictureText& text, const std::string& words, double size, bool bold) {
    pango_font_description_set_weight(text.font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(text.font, size * PANGO_SCALE);
    pango_layout_set_font_description(text.layout, text.font);
    pango_layout_set_text(text.layout, words.data(), static_cast<int>(words.size()));
}

}  // namespace

PictureText openPictureText(cairo_t* cr) {
    PictureText text;
    text.layout = pango_cairo_create_layout(cr);
    // Metrics unhinted: the same layout on a page of points as on pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(text.layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(text.layout);
    text.font = pango_font_description_new();
    pango_font_description_set_family(text.font, FONT_FAMILY);
    return text;
}

void closePictureText(PictureText& text) {
    if (text.font != nullptr) pango_font_description_free(text.font);
    if (text.layout != nullptr) g_object_unref(text.layout);
    text = PictureText{};
}

std::string missingFontText() {
    // Laid out on the font map alone: a cairo surface made here would be
    // counted into the ids of the picture's own.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PictureText text;
    text.layout = pango_layout_new(context);
    text.font = pango_font_description_new();
    pango_font_description_set_family(text.font, FONT_FAMILY);
    setText(text, FONT_PROBE, 10, false);
    const int unknown = pango_layout_get_unknown_glyphs_count(text.layout);
    closePictureText(text);
    g_object_unref(context);
    if (unknown == 0) return "";
    return std::string("no font found for \"") + FONT_FAMILY +
           "\" nor one to stand in for it: the texts would be boxes";
}

double textWidth(PictureText& text, const std::string& words, double size, bool bold) {
    setText(text, words, size, bold);
    PangoRectangle logical;
    pango_layout_get_extents(text.layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

void drawText(cairo_t* cr, PictureText& text, const std::string& words, double x, double y, double size,
              TextAnchor anchor, bool bold) {
    const double width = textWidth(text, words, size, bold);
    if (anchor == TextAnchor::Centre) x -= width / 2;
    if (anchor == TextAnchor::Right) x -= width;
    cairo_move_to(cr, x, y);
    pango_cairo_update_layout(cr, text.layout);
    pango_cairo_show_layout(cr, text.layout);
}

std::string titleDateText(float month, float day, float year) {
    if (isWholeIn(month, 1, 12) && isWholeIn(day, 1, 31) && isWholeIn(year, 1, 1e7f)) {
        return monthNameText(month) + " " + bareNumberText(day) + ", " + bareNumberText(year);
    }
    return bareNumberText(month) + "/" + bareNumberText(day) + "/" + bareNumberText(year);
}
