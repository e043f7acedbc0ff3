// The table of picture kinds and the simple kinds: icons, buttons, panels, backgrounds,
// cards, title banners, the round-fade ring, the eraser stamp and soft spots.

#include "draw.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

// A fifth of the height, held between 13 and 30 pixels: a height of 50 gives 13, 100 gives 20 and
// 200 gives 30.
double bandHeightFor(const DrawContext& dc) {
    return std::max(13.0, std::min(30.0, dc.height * 0.2));
}

// A tile behind thumbnails and "none" pictures.
void drawTile(DrawContext& dc, Rgba fill) {
    // The 3 pixel margin leaves room for the border, which is centred on the path and so reaches
    // 1.5 pixels outside it.
    const double m = 3;
    roundRectPath(dc.cr, m, m, dc.width - 2 * m, dc.height - 2 * m, std::min(dc.width, dc.height) * 0.14);
    gradientFillPreserve(dc.cr, 0, dc.height, shade(fill, 1.45), fill);
    setColor(dc.cr, shade(fill, 0.6));
    cairo_set_line_width(dc.cr, 3);
    cairo_stroke(dc.cr);
}

// Draws only the glyph, and counts a missing g as success, so callers can treat the glyph as
// optional. A name that is set but unknown still fails.
bool glyphOrLabel(DrawContext& dc, double x, double y, double w, double h, std::string* error) {
    const std::string g = dc.str("g");
    if (g.empty()) return true;
    return drawGlyph(dc.cr, dc.manifest, g, x, y, w, h, dc.entry.params, error);
}

// Draws tile, glyph and label in that order. The glyph gives up only 0.8 of the band, so the label
// may overlap its foot a little: at height 100 with pad 2 the glyph box ends at 82 and the band
// starts at 80.
bool kindIcon(DrawContext& dc, std::string* error) {
    const std::string label = dc.str("label");
    const double pad = dc.num("pad", 2);
    const double band = label.empty() ? 0 : bandHeightFor(dc);
    if (dc.str("bg") == "tile") drawTile(dc, dc.col("tile", {0.98, 0.86, 0.92, 1}));
    if (!glyphOrLabel(dc, pad, pad, dc.width - 2 * pad, dc.height - 2 * pad - band * 0.8, error))
        return false;
    if (!label.empty()) drawLabel(dc, label, dc.height - band, band);
    return true;
}

bool kindButton(DrawContext& dc, std::string* error) {
    cairo_t* cr = dc.cr;
    const Rgba fill = dc.col("fill", {0.9, 0.35, 0.55, 1});
    const std::string shape = dc.str("shape", "pill");
    // `vpad` leaves clear rows above and below, so that buttons stacked closer than their
    // height (their hit boxes) do not run into each other.
    const double vpad = dc.num("vpad", 0);
    // This shift is not undone, so everything below works in a box of height h that starts at
    // vpad. A height of 60 with a vpad of 5 gives a 50 pixel button from 5 to 55.
    cairo_translate(cr, 0, vpad);
    // The margin m is 4% of the shorter side but at least 2 pixels. The rim, shadow and text
    // insets are all derived from it.
    const double w = dc.width, h = dc.height - 2 * vpad, m = std::max(2.0, std::min(w, h) * 0.04);
    // Builds the outline shrunk by inset on each side. The corner radius shrinks by the same
    // amount, which keeps the inner curve parallel to the outer one. Any shape other than circle,
    // square or round is drawn as a pill.
    auto path = [&](double inset) {
        if (shape == "circle")
            ellipsePath(cr, w / 2, h / 2, w / 2 - m - inset, h / 2 - m - inset);
        else {
            const double r = shape == "square"  ? std::min(w, h) * 0.12
                             : shape == "round" ? std::min(w, h) * 0.28
                                                : h / 2;
            roundRectPath(cr, m + inset, m + inset, w - 2 * (m + inset), h - 2 * (m + inset), r - inset);
        }
    };
    // Drop shadow, body, rim, gloss.
    cairo_save(cr);
    // The shadow drops by less than the margin, so it ends 0.2 m above the bottom of the box.
    cairo_translate(cr, 0, m * 0.8);
    path(0);
    setColor(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    cairo_restore(cr);
    path(0);
    // Both ends are forced opaque, so the alpha of the fill parameter has no effect on the body.
    gradientFillPreserve(cr, 0, h, withAlpha(shade(fill, 1.35), 1), withAlpha(shade(fill, 0.8), 1));
    setColor(cr, shade(fill, 0.5));
    cairo_set_line_width(cr, std::max(2.0, m * 0.9));
    cairo_stroke(cr);
    cairo_save(cr);
    // The gloss is clipped to a slightly smaller outline so that it stays off the rim. Its ellipse
    // ends at 0.42 h, which lights only the upper part. The restore afterwards frees the glyph and
    // label from this clip.
    path(m * 1.2);
    cairo_clip(cr);
    ellipsePath(cr, w / 2, h * 0.12, w * 0.48, h * 0.3);
    setColor(cr, {1, 1, 1, 0.28});
    cairo_fill(cr);
    cairo_restore(cr);

    const std::string label = dc.str("label");
    const bool hasGlyph = !dc.str("g").empty();
    const double inner = std::min(w, h) - 4 * m;
    TextStyle style;
    style.color = dc.col("fg", kWhite);
    style.outline = shade(fill, 0.4);
    style.outlineWidth = std::max(1.5, h * 0.03);
    // The glyph sits beside the label only when the button is clearly wide: 200 by 100 qualifies,
    // 150 by 100 does not and stacks them instead. With neither glyph nor label the button stays
    // blank.
    if (hasGlyph && !label.empty() && w > h * 1.6) {
        if (!drawGlyph(cr, dc.manifest, dc.str("g"), 2.5 * m, 2 * m, h - 4 * m, h - 4 * m, dc.entry.params,
                       error))
            return false;
        // With w = 300, h = 100 and m = 4, the glyph box runs from 10 to 94 and the label from 100
        // to 292, so they do not meet.
        fitText(cr, label, (h + w) / 2 - m, h / 2, w - h - 2 * m, h * 0.5, style);
    } else if (hasGlyph && !label.empty()) {
        if (!drawGlyph(cr, dc.manifest, dc.str("g"), (w - inner * 0.7) / 2, 2 * m, inner * 0.7,
                       (h - 4 * m) * 0.68, dc.entry.params, error))
            return false;
        // Of the inner height, the glyph takes the top 68% and the label the part from 73% to 99%,
        // which leaves a narrow gap between them.
        fitText(cr, label, w / 2, h - 2 * m - (h - 4 * m) * 0.14, w - 5 * m, (h - 4 * m) * 0.26, style);
    } else if (hasGlyph) {
        // For a 100 pixel circle m is 4 and inner is 84, so the default scale gives a glyph box of
        // about 60 pixels.
        const double g = inner * dc.num("gscale", 0.72);
        if (!drawGlyph(cr, dc.manifest, dc.str("g"), (w - g) / 2, (h - g) / 2, g, g, dc.entry.params, error))
            return false;
    } else if (!label.empty()) {
        fitText(cr, label, w / 2, h / 2, w - 6 * m - h * 0.2, h * 0.55, style);
    }
    return true;
}

// Draws 14 wavy lines across the given size and does not clip them, so the caller has to set the
// clip for rounded corners.
void woodGrain(cairo_t* cr, double w, double h, Rgba base) {
    for (int i = 0; i < 14; ++i) {
        const double y = h * (i + 0.5) / 14;
        cairo_move_to(cr, 0, y);
        // Adding i to the phase shifts each wave against its neighbour. The swing is 1.5% of the
        // height, less than the gap between rows, so the lines do not cross.
        for (double x = 0; x <= w; x += w / 12)
            cairo_line_to(cr, x, y + std::sin(x / w * 9 + i) * h * 0.015);
        setColor(cr, withAlpha(shade(base, 0.75), 0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

bool kindPanel(DrawContext& dc, std::string* error) {
    cairo_t* cr = dc.cr;
    const double w = dc.width, h = dc.height;
    const std::string style = dc.str("style", "plain");
    const Rgba fill = dc.col("fill", {0.98, 0.9, 0.95, 1});
    const Rgba border = dc.col("border", shade(fill, 0.55));
    const double r = dc.num("radius", std::min(w, h) * 0.1);
    const double bw = dc.num("borderwidth", std::max(3.0, std::min(w, h) * 0.02));
    // An overlay is one flat coat over the whole surface. It returns early, so border, title and
    // glyph parameters have no effect on it.
    if (style == "overlay") {
        setColor(cr, fill);
        cairo_paint(cr);
        return true;
    }
    // A stroke is centred on its path, so the inset of half the border width puts its outer edge
    // exactly on the picture's edge.
    roundRectPath(cr, bw / 2, bw / 2, w - bw, h - bw, r);
    if (style == "wood") {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        verticalGradient(cr, 0, 0, w, h, shade(fill, 1.25), shade(fill, 0.85));
        woodGrain(cr, w, h, fill);
        cairo_restore(cr);
    } else if (style == "glass") {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        // Both ends take the fill's own alpha, so how clear the glass looks is set through the
        // fill parameter.
        verticalGradient(cr, 0, 0, w, h, withAlpha(shade(fill, 1.3), fill.a), withAlpha(fill, fill.a));
        cairo_restore(cr);
    } else {
        setColor(cr, fill);
        cairo_fill_preserve(cr);
    }
    setColor(cr, border);
    cairo_set_line_width(cr, bw);
    cairo_stroke(cr);
    // An inner rim line gives panels a finished edge.
    roundRectPath(cr, bw * 2.2, bw * 2.2, w - bw * 4.4, h - bw * 4.4, std::max(0.0, r - bw * 1.7));
    setColor(cr, withAlpha(shade(fill, 1.5), 0.6));
    cairo_set_line_width(cr, std::max(1.0, bw * 0.4));
    cairo_stroke(cr);
    const std::string title = dc.str("title");
    if (!title.empty()) {
        TextStyle ts;
        ts.color = dc.col("fg", kWhite);
        ts.outline = shade(border, 0.7);
        ts.outlineWidth = 2.5;
        // The title is 12% of the height, up to 60 pixels: a height of 400 gives 48. Its centre is
        // placed so that the line starts just below the inner rim.
        const double th = dc.num("titlesize", std::min(60.0, h * 0.12));
        fitText(cr, title, w / 2, bw * 3 + th * 0.6, w * 0.8, th, ts);
    }
    return glyphOrLabel(dc, w * 0.1, h * 0.1, w * 0.8, h * 0.8, error);
}

// Backgrounds: a gradient and a repeating decoration for the scene's mood.
bool kindBackground(DrawContext& dc, std::string*) {
    // The layers go on in order: gradient, decoration, floor, mirror. Later ones cover earlier
    // ones, so a floor hides the decoration beneath it. An unknown decor leaves the plain
    // gradient.
    cairo_t* cr = dc.cr;
    const double w = dc.width, h = dc.height;
    const Rgba top = dc.col("top", {0.98, 0.8, 0.9, 1});
    const Rgba bottom = dc.col("bottom", {0.85, 0.6, 0.8, 1});
    const Rgba accent = dc.col("accent", kWhite);
    verticalGradient(cr, 0, 0, w, h, top, bottom);
    const std::string decor = dc.str("decor");
    // A fixed start value repeats the same scatter on every run. An extra rnd call would move
    // everything drawn after it.
    unsigned seed = 7;
    auto rnd = [&] {
        // Keeps 16 bits of the state and scales them to 0 to 1, both ends included.
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xffff) / 65535.0;
    };
    if (decor == "tiles") {
        // The tile size is also the loop step here and for stripes, so it has to be positive for
        // the loops to end.
        const double s = dc.num("tile", 64);
        cairo_set_line_width(cr, 2);
        setColor(cr, withAlpha(accent, 0.35));
        for (double x = 0; x <= w; x += s) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, h);
        }
        for (double y = 0; y <= h; y += s) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        // All lines are stroked as one path, so the translucent colour does not double up where
        // they cross.
        cairo_stroke(cr);
    } else if (decor == "stripes") {
        const double s = dc.num("tile", 48);
        setColor(cr, withAlpha(accent, 0.18));
        // Stepping by two widths leaves every other band bare: a size of 48 paints 0 to 48, then
        // 96 to 144.
        for (double x = 0; x < w; x += 2 * s) {
            cairo_rectangle(cr, x, 0, s, h);
        }
        cairo_fill(cr);
    } else if (decor == "dots" || decor == "stars" || decor == "bubbles" || decor == "hearts") {
        for (int i = 0; i < 70; ++i) {
            // The three random numbers are drawn before the shape is chosen, so all four
            // decorations share positions and sizes. The radius runs from 6 to 22.
            const double x = rnd() * w, y = rnd() * h, r = 6 + rnd() * 16;
            if (decor == "bubbles") {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, r * 1.4, 0, 2 * M_PI);
                setColor(cr, withAlpha(accent, 0.35));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            } else if (decor == "stars") {
                cairo_move_to(cr, x, y - r);
                // The ten corners are 36 degrees apart, starting from the top tip. Odd corners are
                // the notches, at 45% of the radius.
                for (int k = 1; k < 10; ++k) {
                    const double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? r * 0.45 : r;
                    cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
                }
                cairo_close_path(cr);
                setColor(cr, withAlpha(accent, 0.5));
                cairo_fill(cr);
            } else if (decor == "hearts") {
                cairo_move_to(cr, x, y + r * 0.7);
                cairo_curve_to(cr, x - r * 1.4, y - r * 0.2, x - r * 0.5, y - r * 1.2, x, y - r * 0.35);
                cairo_curve_to(cr, x + r * 0.5, y - r * 1.2, x + r * 1.4, y - r * 0.2, x, y + r * 0.7);
                setColor(cr, withAlpha(accent, 0.35));
                cairo_fill(cr);
            } else {
                ellipsePath(cr, x, y, r * 0.6, r * 0.6);
                setColor(cr, withAlpha(accent, 0.3));
                cairo_fill(cr);
            }
        }
    } else if (decor == "curtains") {
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 5; ++i) {
                // The right side counts inwards from the edge, so the two curtains mirror each
                // other. At a width of 800 each fold is 28 pixels and each curtain 140.
                const double x0 = side == 0 ? i * w * 0.035 : w - (i + 1) * w * 0.035;
                cairo_rectangle(cr, x0, 0, w * 0.035, h);
                setColor(cr, withAlpha(i % 2 ? shade(accent, 0.8) : accent, 0.55));
                cairo_fill(cr);
            }
        }
    }
    // Floor, shelf or mirror: one optional band or frame described by parameters.
    const auto floorBand = numbers(dc.entry.params, "floor");
    // Used only when exactly one number is given, the share of the height taken by the floor. With
    // 0.25 and a height of 400, the band runs from 300 to 400.
    if (floorBand.size() == 1) {
        verticalGradient(cr, 0, h * (1 - floorBand[0]), w, h * floorBand[0],
                         dc.col("floorcolor", shade(bottom, 0.8)),
                         shade(dc.col("floorcolor", shade(bottom, 0.8)), 0.7));
    }
    const auto mirror = numbers(dc.entry.params, "mirror"); // cx, cy, rx, ry as fractions
    // Any count other than four means no mirror, without an error.
    if (mirror.size() == 4) {
        ellipsePath(cr, w * mirror[0], h * mirror[1], w * mirror[2], h * mirror[3]);
        setColor(cr, dc.col("mirrorcolor", {0.8, 0.92, 1, 0.7}));
        cairo_fill_preserve(cr);
        setColor(cr, dc.col("framecolor", {0.85, 0.65, 0.25, 1}));
        cairo_set_line_width(cr, 18);
        cairo_stroke(cr);
        if (dc.str("bulbs") == "1") {
            for (int i = 0; i < 14; ++i) {
                // The bulbs are centred 4 pixels outside the ellipse. The frame reaches 9 pixels
                // to either side of it, so they sit on the frame.
                const double a = M_PI * 2 * i / 14;
                ellipsePath(cr, w * mirror[0] + std::cos(a) * (w * mirror[2] + 4),
                            h * mirror[1] + std::sin(a) * (h * mirror[3] + 4), 11, 11);
                setColor(cr, {1, 0.97, 0.75, 1});
                cairo_fill_preserve(cr);
                setColor(cr, {0.85, 0.7, 0.3, 1});
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
    }
    return true;
}

bool kindCard(DrawContext& dc, std::string* error) {
    cairo_t* cr = dc.cr;
    const double w = dc.width, h = dc.height;
    const Rgba fill = dc.col("fill", {0.9, 0.5, 0.7, 1});
    // Insets, radii and text sizes on a card are fixed pixels; only the window's height and the
    // widths follow the picture's size.
    roundRectPath(cr, 8, 8, w - 16, h - 16, 40);
    gradientFillPreserve(cr, 0, h, withAlpha(shade(fill, 1.4), 1), withAlpha(shade(fill, 0.85), 1));
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 12);
    // The path is kept so that the dark 4 pixel line runs down the middle of the white one,
    // leaving 4 pixels of white on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, shade(fill, 0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Picture window.
    roundRectPath(cr, 40, 110, w - 80, h * 0.58, 30);
    setColor(cr, withAlpha(kWhite, 0.8));
    cairo_fill(cr);
    // The glyph box lies 15 pixels inside the window on every side. The glyph is required: unlike
    // icons and panels, a card does not skip a missing one.
    if (!drawGlyph(cr, dc.manifest, dc.str("g"), 55, 125, w - 110, h * 0.58 - 30, dc.entry.params, error))
        return false;
    TextStyle ts;
    ts.outline = shade(fill, 0.4);
    ts.outlineWidth = 4;
    fitText(cr, dc.str("number"), w / 2, 62, w * 0.3, 80, ts);
    // The title band runs from h - 140 to h - 50, so it clears the picture window once the card is
    // about 596 pixels high.
    fitText(cr, dc.str("title"), w / 2, h - 95, w - 80, 90, ts);
    return true;
}

bool kindTitle(DrawContext& dc, std::string*) {
    cairo_t* cr = dc.cr;
    const double w = dc.width, h = dc.height;
    const Rgba fill = dc.col("fill", {0.85, 0.25, 0.5, 1});
    // A ribbon: two folded tails and a wide band.
    for (int side = 0; side < 2; ++side) {
        // The sign s mirrors the tail about the middle. At a width of 500 the left tail spans 0 to
        // 60 and the right one 500 to 440, each with a notch 25 pixels deep.
        const double s = side ? -1 : 1, x0 = side ? w : 0;
        cairo_move_to(cr, x0, h * 0.32);
        cairo_line_to(cr, x0 + s * w * 0.12, h * 0.32);
        cairo_line_to(cr, x0 + s * w * 0.12, h * 0.92);
        cairo_line_to(cr, x0, h * 0.92);
        cairo_line_to(cr, x0 + s * w * 0.05, h * 0.62);
        cairo_close_path(cr);
        fillAndStroke(cr, shade(fill, 0.75), shade(fill, 0.45), 3);
    }
    // Drawn after the tails, so it covers their inner ends. It ends higher than they do, which
    // lets them hang out below.
    roundRectPath(cr, w * 0.07, h * 0.08, w * 0.86, h * 0.7, h * 0.2);
    gradientFillPreserve(cr, 0, h, withAlpha(shade(fill, 1.35), 1), withAlpha(shade(fill, 0.9), 1));
    setColor(cr, shade(fill, 0.45));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle ts;
    ts.color = dc.col("fg", {1, 0.97, 0.8, 1});
    ts.outline = shade(fill, 0.35);
    ts.outlineWidth = 4;
    // 0.43 is the middle of the band, which runs from 0.08 to 0.78 of the height.
    fitText(cr, dc.str("text"), w / 2, h * 0.43, w * 0.78, h * 0.5, ts);
    return true;
}

// The round fade: opaque everywhere but a round hole in the middle, soft at its rim.
bool kindRing(DrawContext& dc, std::string*) {
    cairo_t* cr = dc.cr;
    const Rgba fill = dc.col("fill", {0.15, 0.05, 0.2, 1});
    const double hole = dc.num("hole", 48), soft = dc.num("soft", 6);
    const double cx = dc.width / 2.0, cy = dc.height / 2.0;
    // The gradient reaches the corners, so pixel distances are divided by the half diagonal to get
    // stops. A 160 by 120 picture has a half diagonal of 100, and the default hole and rim give
    // stops at 0.42 and 0.48.
    const double far = std::hypot(cx, cy);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, far);
    // The clear stops carry the fill's colour too, so only the opacity changes across the rim.
    cairo_pattern_add_color_stop_rgba(p, 0, fill.r, fill.g, fill.b, 0);
    cairo_pattern_add_color_stop_rgba(p, (hole - soft) / far, fill.r, fill.g, fill.b, 0);
    cairo_pattern_add_color_stop_rgba(p, hole / far, fill.r, fill.g, fill.b, fill.a);
    // The colour darkens to 60% towards the corners while the opacity stays the same.
    cairo_pattern_add_color_stop_rgba(p, 1, fill.r * 0.6, fill.g * 0.6, fill.b * 0.6, fill.a);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    return true;
}

// The eraser stamp: fully opaque in the middle, fading smoothly to nothing at the rim.
bool kindStamp(DrawContext& dc, std::string*) {
    const double cx = dc.width / 2.0, cy = dc.height / 2.0, r = std::min(cx, cy);
    const Rgba c = dc.col("fill", {1, 1, 1, 1});
    // Outside its circle a cairo radial gradient repeats the last stop, so the corners of the
    // stamp stay clear.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
    // On a 100 pixel stamp the default is opaque out to 22.5 pixels, 35% at 40 and clear at 50.
    // Keep hard below 0.8 so that the stops run in order from the middle outwards. The fill's
    // alpha is not used.
    cairo_pattern_add_color_stop_rgba(p, dc.num("hard", 0.45), c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(dc.cr, p);
    cairo_paint(dc.cr);
    cairo_pattern_destroy(p);
    return true;
}

// Soft small things: bubbles, drops, puffs, sparkles and shadows.
bool kindSpot(DrawContext& dc, std::string* error) {
    cairo_t* cr = dc.cr;
    const double w = dc.width, h = dc.height, cx = w / 2, cy = h / 2;
    const Rgba fill = dc.col("fill", kWhite);
    const std::string shape = dc.str("shape", "soft");
    if (shape == "soft") {
        softEllipse(cr, cx, cy, cx, cy, fill, dc.num("hard", 0.3));
    } else if (shape == "bubble") {
        ellipsePath(cr, cx, cy, cx - 2, cy - 2);
        // The gradient starts up and to the left of the centre, which makes the ball look lit from
        // there. The rim is denser than the middle, as on a real bubble.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx * 0.7, cy * 0.7, 0, cx, cy, cx);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(p, 0.8, fill.r, fill.g, fill.b, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, fill.r, fill.g, fill.b, 0.85);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, withAlpha(shade(fill, 0.8), 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        ellipsePath(cr, cx * 0.65, cy * 0.6, cx * 0.22, cy * 0.14);
        setColor(cr, {1, 1, 1, 0.9});
        cairo_fill(cr);
    } else if (shape == "drop") {
        cairo_move_to(cr, cx, 1);
        cairo_curve_to(cr, cx + w * 0.15, h * 0.35, w - 1, h * 0.55, cx + w * 0.45, h * 0.72);
        // With y pointing down, the angles from 0 to pi sweep through the bottom. cairo_arc also
        // draws a line from the current point to its start, which joins the right flank to the
        // round base.
        cairo_arc(cr, cx, h - w / 2 - 1, w / 2 - 1, 0, M_PI);
        cairo_curve_to(cr, 1, h * 0.55, cx - w * 0.15, h * 0.35, cx, 1);
        cairo_close_path(cr);
        fillAndStroke(cr, withAlpha(fill, 0.75), withAlpha(shade(fill, 0.6), 0.9), 1.2);
        ellipsePath(cr, cx - w * 0.15, h * 0.62, w * 0.1, h * 0.1);
        setColor(cr, {1, 1, 1, 0.85});
        cairo_fill(cr);
    } else if (shape == "shadow") {
        softEllipse(cr, cx, cy, cx, cy, withAlpha(fill, fill.a), 0.45);
    } else if (shape == "star" || shape == "spark") {
        // The glow goes down first so that the sharp shape lies on top of it.
        softEllipse(cr, cx, cy, cx * 0.6, cy * 0.6, withAlpha(fill, 0.6), 0.1);
        cairo_move_to(cr, cx, 0);
        for (int k = 1; k < (shape == "star" ? 10 : 8); ++k) {
            // Tips and notches alternate, so 10 corners make a five-pointed star and 8 make a
            // four-pointed spark. The spark's notches are much deeper, at 0.18 of the radius
            // against 0.42.
            const int n = shape == "star" ? 10 : 8;
            const double a = -M_PI / 2 + k * 2 * M_PI / n,
                         rr = k % 2 ? std::min(cx, cy) * (shape == "star" ? 0.42 : 0.18) : std::min(cx, cy);
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        cairo_close_path(cr);
        setColor(cr, fill);
        cairo_fill(cr);
    } else if (shape == "puff") {
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            // Each puff is offset by 35% of the half size and has a radius of 60%, so it reaches
            // 95% and stays inside the picture. The reduced alpha builds up where puffs overlap,
            // making the middle densest.
            softEllipse(cr, cx + std::cos(a) * cx * 0.35, cy + std::sin(a) * cy * 0.35, cx * 0.6, cy * 0.6,
                        withAlpha(fill, fill.a * 0.6), 0.2);
        }
    } else if (shape == "dot") {
        ellipsePath(cr, cx, cy, cx - 1, cy - 1);
        fillAndStroke(cr, fill, shade(fill, 1.6), 2);
    } else {
        if (error) *error = "unknown spot shape '" + shape + "'";
        return false;
    }
    return true;
}

bool kindNone(DrawContext& dc, std::string*) {
    drawTile(dc, dc.col("tile", {0.93, 0.93, 0.96, 1}));
    // The centre is raised by 8 pixels to make room for the label at the bottom.
    const double cx = dc.width / 2.0, cy = dc.height / 2.0 - 8, r = std::min(dc.width, dc.height) * 0.28;
    cairo_new_sub_path(dc.cr);
    cairo_arc(dc.cr, cx, cy, r, 0, 2 * M_PI);
    // Offsets of 0.7 r put the slash's ends about 0.99 r from the centre, so they meet the ring.
    // The move starts a new sub-path, and one stroke draws both.
    cairo_move_to(dc.cr, cx - r * 0.7, cy + r * 0.7);
    cairo_line_to(dc.cr, cx + r * 0.7, cy - r * 0.7);
    setColor(dc.cr, {0.85, 0.15, 0.2, 1});
    cairo_set_line_width(dc.cr, r * 0.22);
    cairo_stroke(dc.cr);
    drawLabel(dc, dc.str("label", "None"), dc.height - 30, 24);
    return true;
}

// Succeeds without drawing, so the new surface stays fully transparent.
bool kindEmpty(DrawContext&, std::string*) {
    return true;
}

// The table is built on the first call and lives until the program ends, which is why findKind may
// hand out pointers into it. A new kind has to be entered here to be found.
const std::map<std::string, KindFunction>& kindTable() {
    static const std::map<std::string, KindFunction> table = {
        {"icon", kindIcon}, {"button", kindButton}, {"panel", kindPanel},     {"background", kindBackground},
        {"card", kindCard}, {"title", kindTitle},   {"ring", kindRing},       {"stamp", kindStamp},
        {"spot", kindSpot}, {"none", kindNone},     {"empty", kindEmpty},     {"girl", drawGirl},
        {"item", drawItem}, {"strand", drawStrand}, {"atlas", drawAtlasPage},
    };
    return table;
}

} // namespace

void drawLabel(DrawContext& dc, const std::string& label, double bandTop, double bandHeight) {
    TextStyle ts;
    ts.color = dc.col("labelcolor", kWhite);
    ts.outline = dc.col("labeloutline", {0.25, 0.1, 0.2, 0.95});
    ts.outlineWidth = std::max(1.5, bandHeight * 0.12);
    // `labelx` moves the label off the middle (a fraction of the width), clear of a neighbour
    // on the shelf; `labelflip=x` mirrors it for a picture that the game shows mirrored.
    const double at = std::clamp(dc.num("labelx", 0.5), 0.1, 0.9);
    // The room is twice the distance to the nearer edge, less 6 pixels, so a centred label cannot
    // run off the picture. A width of 200 with labelx 0.25 gives a centre of 50 and a room of 94,
    // from 3 to 97.
    const double cx = dc.width * at, room = 2 * dc.width * std::min(at, 1 - at) - 6;
    if (dc.str("labelflip") != "x") {
        fitText(dc.cr, label, cx, bandTop + bandHeight / 2, room, bandHeight, ts);
        return;
    }
    // fitText works in device pixels, so the mirror is applied to the drawn label.
    cairo_push_group(dc.cr);
    fitText(dc.cr, label, cx, bandTop + bandHeight / 2, room, bandHeight, ts);
    cairo_pattern_t* drawn = cairo_pop_group(dc.cr);
    cairo_matrix_t mirror;
    // Maps x to 2 cx - x, so with cx = 50 the point 30 goes to 70 and the label stays in place. A
    // pattern matrix maps from the page to the pattern, but a reflection is its own inverse, so
    // the direction does not matter.
    cairo_matrix_init(&mirror, -1, 0, 0, 1, 2 * cx, 0);
    cairo_pattern_set_matrix(drawn, &mirror);
    cairo_set_source(dc.cr, drawn);
    // Only the label's band is painted, so anything in the group above or below it is cut off.
    cairo_rectangle(dc.cr, 0, bandTop, dc.width, bandHeight);
    cairo_fill(dc.cr);
    // The context holds its own reference to the source; this releases the one that came from
    // popping the group.
    cairo_pattern_destroy(drawn);
}

// Returns null for an unknown kind. The pointer stays valid because the table is never changed or
// freed while the program runs.
const KindFunction* findKind(const std::string& kind) {
    const auto& table = kindTable();
    const auto it = table.find(kind);
    return it == table.end() ? nullptr : &it->second;
}

// On success the caller owns the surface and has to destroy it. On failure the result is null, and
// nothing half drawn is handed out.
cairo_surface_t* renderEntry(const Manifest& manifest, const ImageEntry& entry, std::string* error) {
    const KindFunction* kind = findKind(entry.kind);
    if (!kind) {
        if (error) *error = "unknown kind '" + entry.kind + "'";
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    // Cairo reports failure through the status rather than a null pointer, and the error surface
    // is still given back with a destroy.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot make a surface";
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    DrawContext dc{manifest, entry, cr, surface, entry.width, entry.height};
    // Drops any text fault left from earlier drawing, so the check below sees only what this
    // picture caused.
    takeTextFault();
    bool ok = (*kind)(dc, error);
    // The surface has its own reference and outlives the context. After this, dc.cr must not be
    // used.
    cairo_destroy(cr);
    // A label drawn in missing-glyph boxes is a failed picture, not a placeholder.
    if (std::string fault = takeTextFault(); ok && !fault.empty()) {
        // Reached only if the kind itself succeeded, so a kind that failed keeps its own message.
        if (error) *error = fault;
        ok = false;
    }
    // Blurring works on the finished pixels, so it comes after all drawing and softens labels too.
    // The amount is cut to a whole number: 2.7 blurs by 2.
    if (ok && number(entry.params, "blur", 0) > 0)
        blurSurface(surface, static_cast<int>(number(entry.params, "blur", 0)));
    if (!ok) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

} // namespace assetgen
