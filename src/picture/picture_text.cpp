#include "picture/picture_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>

#include "calendar/date_texts.h"
#include "console/number_format.h"

namespace {

constexpr const char* FONT_FAMILY = "DejaVu Sans";
// The characters that the chart's texts are made of.
constexpr const char* FONT_PROBE = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 +-,.";
// Where Debian's font package puts the two faces the texts are set in.
constexpr const char* FONT_FILES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// NaN fails the comparisons and so counts as not whole.
bool isWholeIn(float value, float low, float high) {
    return value >= low && value <= high && value == std::floor(value);
}

// A configuration that holds the two faces and nothing else, made current
// before pango first asks fontconfig, so that the system's configuration
// (dozens of files) is never read. Where a face is missing, or the
// environment names a configuration of its own (FONTCONFIG_FILE or
// FONTCONFIG_PATH), fontconfig reads its configuration as usual.
void useOwnFonts() {
    static bool tried = false;  // once a process: the current configuration is fontconfig's global
    if (tried) return;
    tried = true;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return;
    }
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return;
    bool found = true;
    for (const char* file : FONT_FILES) {
        found = found && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
    }
    if (found) FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

void setText(PictureText& text, const std::string& words, double size, bool bold) {
    pango_font_description_set_weight(text.font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts in fractions of a unit: size 9 becomes 9 * 1024 = 9216.
    pango_font_description_set_absolute_size(text.font, size * PANGO_SCALE);
    pango_layout_set_font_description(text.layout, text.font);
    pango_layout_set_text(text.layout, words.data(), static_cast<int>(words.size()));
}

// The text as an SVG element with its baseline at baseline, anchored at x.
void appendSvgText(cairo_t* cr, PictureText& text, const std::string& words, double x, double baseline, double size,
                   TextAnchor anchor, bool bold) {
    double red = 0, green = 0, blue = 0, alpha = 1;
    cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha);
    static const char* const ANCHORS[] = {"", " text-anchor=\"middle\"", " text-anchor=\"end\""};
    char head[200];
    std::snprintf(head, sizeof head, "<text x=\"%.2f\" y=\"%.2f\" font-size=\"%.2f\"%s%s fill=\"#%02x%02x%02x\">", x,
                  baseline, size, bold ? " font-weight=\"bold\"" : "", ANCHORS[static_cast<int>(anchor)],
                  static_cast<unsigned>(std::lround(red * 255)), static_cast<unsigned>(std::lround(green * 255)),
                  static_cast<unsigned>(std::lround(blue * 255)));
    *text.svgText += head;
    appendXmlText(*text.svgText, words);
    *text.svgText += "</text>\n";
}

}  // namespace

PictureText openPictureText(cairo_t* cr, std::string* svgText) {
    useOwnFonts();
    PictureText text;
    text.svgText = svgText;
    text.layout = pango_cairo_create_layout(cr);
    // Metrics unhinted: the same layout on a page of points as on pixels;
    // the outlines hinted slightly and smoothed in grey, whatever a
    // configuration would say.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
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
    // Back to null pointers, so that a second close does nothing.
    text = PictureText{};
}

std::string missingFontText() {
    useOwnFonts();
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
    // The logical extents count the advance of spaces too, which the ink extents would leave out.
    pango_layout_get_extents(text.layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double textHeight(PictureText& text, double size) {
    setText(text, "0", size, false);
    PangoRectangle logical;
    pango_layout_get_extents(text.layout, nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

void drawText(cairo_t* cr, PictureText& text, const std::string& words, double x, double y, double size,
              TextAnchor anchor, bool bold) {
    if (text.svgText != nullptr) {
        setText(text, words, size, bold);
        const double baseline = static_cast<double>(pango_layout_get_baseline(text.layout)) / PANGO_SCALE;
        appendSvgText(cr, text, words, x, y + baseline, size, anchor, bold);
        return;
    }
    const double width = textWidth(text, words, size, bold);
    if (anchor == TextAnchor::Centre) x -= width / 2;
    if (anchor == TextAnchor::Right) x -= width;
    cairo_move_to(cr, x, y);
    pango_cairo_update_layout(cr, text.layout);
    pango_cairo_show_layout(cr, text.layout);
}

void appendXmlText(std::string& out, const std::string& words) {
    for (char c : words) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else {
            out += c;
        }
    }
}

std::string titleDateText(float month, float day, float year) {
    // The day is not checked against the month's length. A fraction such as day 2.5, or a year
    // below 1, takes the slashed form.
    if (isWholeIn(month, 1, 12) && isWholeIn(day, 1, 31) && isWholeIn(year, 1, 1e7f)) {
        return monthNameText(month) + " " + bareNumberText(day) + ", " + bareNumberText(year);
    }
    return bareNumberText(month) + "/" + bareNumberText(day) + "/" + bareNumberText(year);
}

std::string titleMonthText(float month, float year) {
    if (isWholeIn(month, 1, 12) && isWholeIn(year, 1, 1e7f)) {
        return monthNameText(month) + " " + bareNumberText(year);
    }
    return bareNumberText(month) + "/" + bareNumberText(year);
}
