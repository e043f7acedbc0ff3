/*
 * Provides colour arithmetic, path and gradient helpers, fitted text and a blur for drawings made
 * on a cairo context. Path helpers append to the context's current path, and a fill or stroke
 * helper then consumes or deliberately keeps it, so the order of calls matters. Text is laid out
 * by Pango twice, once to measure and once to draw, and a character without a font leaves a
 * message in a per-thread slot that the caller collects afterwards. The blur bypasses the context
 * and works on the surface's pixels.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <pango/pangocairo.h>

namespace assetgen {

// Digits are gathered first and the length is judged afterwards, so a lone "#", a bad digit or an
// unsupported count such as four all end in `fallback`.
Rgba parseColor(const std::string& text, Rgba fallback) {
    if (text.empty() || text[0] != '#') return fallback;
    auto hex = [&](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    std::vector<int> d;
    for (size_t i = 1; i < text.size(); ++i) {
        const int v = hex(text[i]);
        if (v < 0) return fallback;
        d.push_back(v);
    }
    // Dividing by 15 equals doubling the digit: 8 gives 8/15, the same as 0x88/255.
    if (d.size() == 3) return {d[0] / 15.0, d[1] / 15.0, d[2] / 15.0, 1};
    if (d.size() == 6 || d.size() == 8) {
        Rgba c{(d[0] * 16 + d[1]) / 255.0, (d[2] * 16 + d[3]) / 255.0, (d[4] * 16 + d[5]) / 255.0, 1};
        if (d.size() == 8) c.a = (d[6] * 16 + d[7]) / 255.0;
        return c;
    }
    return fallback;
}

// Alpha is left alone. With f = 1.25 a channel of 0.6 moves a quarter of the way to white, 0.6 +
// 0.4 * 0.25 = 0.7; anything above 2 stays white.
Rgba shade(Rgba c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    const double t = std::min(1.0, f - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba withAlpha(Rgba c, double a) {
    c.a = a;
    return c;
}

// Alpha is blended like the colours. `t` is not clamped, so values outside 0..1 run past `a` or
// `b`.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void setColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The corners may not overlap: a 40 x 10 box asked for r = 8 gets 5, which makes its short
    // ends half circles. A negative radius becomes 0, giving square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Starts a separate subpath, otherwise cairo would draw a line from the current point to the
    // first arc. The straight sides come from that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would give a matrix that cannot be inverted and put the context into an
    // error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path is not part of the saved state, so it survives the restore; undoing the scale here
    // lets a later stroke have an even width all round.
    cairo_restore(cr);
}

// The path is used up in both branches. The stroke is centred on it, so half of `width` lies over
// the fill.
void fillAndStroke(cairo_t* cr, Rgba fill, Rgba line, double width) {
    setColor(cr, fill);
    if (width > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c, double hardness) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // Colour stays solid up to this share of the radius: 0.35 on a radius of 100 fades from 35 out
    // to 100. The cap of 0.95 always leaves a rim to fade in.
    cairo_pattern_add_color_stop_rgba(p, std::clamp(hardness, 0.0, 0.95), c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
    cairo_rectangle(cr, x, y, w, h);
    gradientFillPreserve(cr, y, y + h, top, bottom);
    // The helper keeps the path, so the rectangle has to be dropped here or it would join the
    // caller's next shape.
    cairo_new_path(cr);
}

// Both y values are in user space. Parts of the path beyond them take the nearer end colour, as
// cairo pads gradients by default.
void gradientFillPreserve(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Gives up only this function's reference; the context holds its own and keeps the gradient as
    // its source.
    cairo_pattern_destroy(p);
}

namespace {

// The families every label is set in, in order: DejaVu for Latin, Cyrillic and Arabic,
// WenQuanYi Micro Hei for Chinese, Japanese and Korean, Lohit for Devanagari. Pango takes each
// character from the first family that has it and HarfBuzz shapes the runs, so joined Arabic
// and Devanagari's vowel signs come out as a reader expects them.
constexpr const char* kLabelFamilies = "DejaVu Sans, WenQuanYi Micro Hei, Lohit Devanagari";

// Holds the first fault since the last takeTextFault; later ones are not recorded until it is
// emptied.
thread_local std::string t_textFault;

// The caller owns the returned layout and must unref it. The size is absolute, in device units
// rather than points, so font resolution does not alter it.
PangoLayout* labelLayout(cairo_t* cr, const std::string& text, bool bold, double size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(kLabelFamilies);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}

} // namespace

// These names must stay in step with kLabelFamilies: missingLabelFont checks this list, while
// labelLayout sets text from that string.
const std::vector<LabelFont>& labelFonts() {
    static const std::vector<LabelFont> fonts = {
        {"DejaVu Sans", "fonts-dejavu-core"},
        {"WenQuanYi Micro Hei", "fonts-wqy-microhei"},
        {"Lohit Devanagari", "fonts-lohit-deva"},
    };
    return fonts;
}

std::string missingLabelFont() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    std::string missing;
    for (const LabelFont& font : labelFonts()) {
        bool found = false;
        for (int i = 0; i < count && !found; ++i)
            found = font.family == pango_font_family_get_name(families[i]);
        if (!found) {
            missing = "the font \"" + font.family + "\" is not installed (Debian package " + font.package +
                      ", which scripts/setup.sh installs)";
            break;
        }
    }
    // Only the array belongs to the caller; the families and the default map stay with Pango.
    g_free(families);
    return missing;
}

std::string takeTextFault() {
    return std::exchange(t_textFault, {});
}

void fitText(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH,
             const TextStyle& style) {
    if (text.empty() || maxW <= 1 || maxH <= 1) return;
    cairo_save(cr);
    // The centre is converted before the matrix is reset. From here on units are pixels, so a
    // scaled or flipped context neither resizes nor mirrors the letters; `maxW` and `maxH` are
    // taken as pixels already.
    cairo_user_to_device(cr, &cx, &cy);
    cairo_identity_matrix(cr);
    PangoLayout* layout = labelLayout(cr, text, style.bold, 100);
    if (const int unknown = pango_layout_get_unknown_glyphs_count(layout); unknown > 0 && t_textFault.empty())
        t_textFault = "no installed font draws " + std::to_string(unknown) + " of the characters of \"" +
                      text + "\" (the label fonts: " + kLabelFamilies + ")";
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double room = style.outlineWidth * 2;
    const double width = std::max(1.0, double(logical.width) / PANGO_SCALE);
    const double height = std::max(1.0, double(logical.height) / PANGO_SCALE);
    // Scales the trial size of 100 by the tighter side. Text measuring 400 x 116 in a 200 x 40 box
    // with outline 2 has 196 x 36 left, so min(0.49, 0.31) gives about 31. The floor of 4 also
    // catches an outline wider than the box, and such text may overflow.
    const double size = std::max(4.0, 100 * std::min((maxW - room) / width, (maxH - room) / height));
    g_object_unref(layout);

    layout = labelLayout(cr, text, style.bold, size);
    pango_layout_get_extents(layout, nullptr, &logical);
    // Centring uses the logical box measured at the final size, not the ink, so labels with and
    // without descenders sit alike.
    cairo_move_to(cr, cx - (logical.x + logical.width / 2.0) / PANGO_SCALE,
                  cy - (logical.y + logical.height / 2.0) / PANGO_SCALE);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // Doubled because the fill that follows covers the inner half, leaving `outlineWidth`
        // visible outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.color);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// One horizontal box pass of radius r over premultiplied ARGB rows, into `out`.
void boxPass(const std::uint32_t* in, std::uint32_t* out, int w, int h, int inStride, int outStride, int r,
             bool transpose) {
    const int n = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = in + static_cast<size_t>(y) * inStride;
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int x, int sign) {
            // Positions beyond either end repeat the edge pixel, so borders do not fade towards
            // transparent.
            const std::uint32_t p = row[std::clamp(x, 0, w - 1)];
            for (int c = 0; c < 4; ++c)
                sum[c] += sign * static_cast<int>((p >> (c * 8)) & 0xff);
        };
        for (int x = -r; x <= r; ++x)
            add(x, 1);
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = 0;
            // All four channels share one divisor and round down, so a colour never exceeds its
            // alpha and the pixel stays validly premultiplied.
            for (int c = 0; c < 4; ++c)
                v |= static_cast<std::uint32_t>(std::clamp(sum[c] / n, 0, 255)) << (c * 8);
            if (transpose)
                out[static_cast<size_t>(x) * outStride + y] = v;
            else
                out[static_cast<size_t>(y) * outStride + x] = v;
            // Slides the window instead of summing it anew, so the cost per pixel does not grow
            // with r. With r = 2 at x = 10 it covers 8..12; adding 13 and removing 8 makes it
            // 9..13.
            add(x + r + 1, 1);
            add(x - r, -1);
        }
    }
}

} // namespace

void blurSurface(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    // Pending drawing must reach the pixels before they are read directly; the mark_dirty at the
    // end tells cairo they changed.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // Cairo gives the stride in bytes; this counts pixels and requires a four-byte format. Rows
    // may be padded, hence the copies into tightly packed buffers.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    std::vector<std::uint32_t> a(static_cast<size_t>(w) * h), b(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy(data + static_cast<size_t>(y) * stride, data + static_cast<size_t>(y) * stride + w,
                  a.begin() + static_cast<std::ptrdiff_t>(y) * w);
    // Each pass uses half the radius because three add up: radius 10 gives r = 5, an 11-pixel
    // window and a total reach of 15.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        // Writing transposed lets the same row code blur the columns next. `b` holds w rows of h
        // pixels, hence the swapped sizes, and the second call leaves `a` upright again.
        boxPass(a.data(), b.data(), w, h, w, h, r, true); // rows -> columns (transposed)
        boxPass(b.data(), a.data(), h, w, h, w, r, true); // back again
    }
    for (int y = 0; y < h; ++y)
        std::copy(a.begin() + static_cast<std::ptrdiff_t>(y) * w,
                  a.begin() + static_cast<std::ptrdiff_t>(y + 1) * w, data + static_cast<size_t>(y) * stride);
    cairo_surface_mark_dirty(surface);
}

} // namespace assetgen
