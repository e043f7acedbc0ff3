// The generator's labels: every language's name is set in fonts that have its characters, and
// a character that no label font has is a fault the generator reports instead of drawing boxes.

#include "canvas.h"

#include <gtest/gtest.h>

#include <string>

// NOTE: fontconfig, Pango and GLib keep their caches for the life of the process (see the
// generator's own suppressions).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n";
}

namespace {

struct Drawn {
    std::string fault;
    int inkPixels = 0;
};

// Sets `text` on a 300 x 150 transparent picture as a button label and counts the pixels it
// covers.
Drawn drawLabel(const std::string& text) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 150);
    cairo_t* cr = cairo_create(surface);
    assetgen::takeTextFault();
    assetgen::fitText(cr, text, 150, 75, 260, 80, assetgen::TextStyle{});
    Drawn drawn;
    drawn.fault = assetgen::takeTextFault();
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x)
            if (data[y * stride + x * 4 + 3] > 128) ++drawn.inkPixels;
    cairo_surface_destroy(surface);
    return drawn;
}

} // namespace

TEST(LabelText, EveryLabelFontIsInstalled) {
    EXPECT_EQ(assetgen::missingLabelFont(), "");
}

TEST(LabelText, EveryLanguageNameHasAFontForEachCharacter) {
    for (const char* name : {"中文", "Français", "Deutsch", "Español", "Русский", "한국어", "日本語",
                             "Nederlands", "العربية", "हिन्दी", "English"}) {
        const Drawn drawn = drawLabel(name);
        EXPECT_EQ(drawn.fault, "") << name;
        EXPECT_GT(drawn.inkPixels, 1000) << name;
    }
}

TEST(LabelText, ACharacterNoFontHasIsReportedOnceAndThenCleared) {
    // U+10FFFD is a private-use code point that no shipped font draws.
    const Drawn drawn = drawLabel("Hi \xF4\x8F\xBF\xBD");
    EXPECT_NE(drawn.fault.find("no installed font draws 1 of the characters"), std::string::npos)
        << drawn.fault;
    EXPECT_EQ(assetgen::takeTextFault(), "");
    EXPECT_EQ(drawLabel("Hi").fault, "");
}
