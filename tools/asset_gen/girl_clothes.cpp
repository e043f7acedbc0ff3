// Clothes and accessories of the full figure: tops, necklaces, skirts, hats, shoes and bags.

#include "girl_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen::girl {

namespace {

// Draws garments and accessories that fit over the full figure, using the same shoulder, elbow,
// hand, waist and foot positions as the body. Each public routine reduces the style number to a
// few variants, so larger numbers repeat them. Garments with a cloth motif build a closed path and
// hand it to clipped, which paints the colour and calls the pattern code inside that clip; the
// motif takes its position from the clip's bounds, so it needs no garment size. Small parts such
// as bows, bands and clasps are painted afterwards, on top.
void pattern(cairo_t* cr, const Params& p, Rgba base) {
    const std::string pat = text(p, "pattern");
    // Without "color2" the motif uses a shade of the garment's own colour.
    const Rgba c2 = param(p, "color2", shade(base, 1.6));
    double x0, y0, x1, y1;
    // The bounds come back in the current user space. A clip from x 100 to 300 and y 200 to 400
    // puts the star's centre at (200,310).
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    if (pat == "stripes") {
        for (double yy = y0; yy < y1; yy += 22) {
            cairo_rectangle(cr, x0, yy, x1 - x0, 9);
        }
        setColor(cr, c2);
        cairo_fill(cr);
    } else if (pat == "dots") {
        // Every other row is shifted by half a step: a row at y 44 gives 44 / 22 % 2 = 0 and no
        // shift, while one at 66 gives 1 and starts 11 further on.
        for (double yy = y0; yy < y1; yy += 22)
            for (double xx = x0 + (static_cast<int>(yy) / 22 % 2) * 11; xx < x1; xx += 22)
                ellipsePath(cr, xx, yy, 4.5, 4.5);
        setColor(cr, c2);
        cairo_fill(cr);
    } else if (pat == "star") {
        star(cr, (x0 + x1) / 2, (y0 + y1) / 2 + 10, 28, 5, 0.45);
        setColor(cr, c2);
        cairo_fill(cr);
    } else if (pat == "heart") {
        heart(cr, (x0 + x1) / 2, (y0 + y1) / 2 + 20, 22);
        setColor(cr, c2);
        cairo_fill(cr);
    }
}

// Works on the current path, so the caller must have built and closed the outline just before the
// call.
void clipped(cairo_t* cr, const Params& p, Rgba c, double lineW = 3) {
    // The save and restore confine the clip to this garment; without them later drawing would be
    // cut to its shape.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setColor(cr, c);
    cairo_paint(cr);
    pattern(cr, p, c);
    cairo_restore(cr);
    setColor(cr, shade(c, 0.6));
    cairo_set_line_width(cr, lineW);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

void top(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.9, 0.4, 0.5, 1});
    const int st = style(p);
    // Since y grows upwards, style 4 hangs to 40 below the hip line while the others stop 20 above
    // it.
    const double cx = r.face.x, sw = r.shoulderW + 6, bottom = r.hipY + (st % 5 == 4 ? -40 : 20);
    const double sleeve = st % 5 == 1 ? 0 : st % 5 == 2 ? 0.9 : 0.35; // tank, long sleeves, tee
    for (int s = -1; s <= 1; s += 2) {
        // A tank top has no sleeves on either side.
        if (sleeve <= 0) break;
        const Pt sh{cx + s * (r.shoulderW - r.legW * 0.8), r.shoulderY - r.legW * 0.6};
        const Pt el{cx + s * (r.shoulderW + r.legW * 0.3), (r.shoulderY + r.handY) / 2};
        // Doubling the sleeve value gives the share of the upper arm that is covered: 0.35 reaches
        // 0.7 of the way to the elbow, and 0.9 is capped at the elbow itself.
        const Pt end{sh.x + (el.x - sh.x) * std::min(1.0, sleeve * 2),
                     sh.y + (el.y - sh.y) * std::min(1.0, sleeve * 2)};
        limb(cr, sh, end, r.legW * 1.05, r.legW * 0.9, c);
        // Long sleeves need this second piece, which stops 0.6 legW above the hand point so that
        // the hand stays visible.
        if (sleeve > 0.5) {
            const Pt hand{cx + s * r.handDx, r.handY + r.legW * 0.6};
            limb(cr, el, hand, r.legW * 0.9, r.legW * 0.75, c);
        }
    }
    // The body is drawn after the sleeves and covers their shoulder ends.
    cairo_move_to(cr, cx - r.waistW - 14, bottom);
    cairo_curve_to(cr, cx - r.waistW - 6, r.waistY, cx - sw, r.shoulderY - r.legW * 2, cx - sw + r.legW,
                   r.shoulderY + 4);
    cairo_line_to(cr, cx - r.neckW * 1.3, r.shoulderY + 4);
    // Style 3 doubles the depth of the neckline. With neckW 40 the middle dips 26 below shoulderY
    // normally and 53 for style 3.
    cairo_curve_to(cr, cx - r.neckW * 0.8, r.shoulderY - r.neckW * (st % 5 == 3 ? 1.8 : 0.9),
                   cx + r.neckW * 0.8, r.shoulderY - r.neckW * (st % 5 == 3 ? 1.8 : 0.9), cx + r.neckW * 1.3,
                   r.shoulderY + 4);
    cairo_line_to(cr, cx + sw - r.legW, r.shoulderY + 4);
    cairo_curve_to(cr, cx + sw, r.shoulderY - r.legW * 2, cx + r.waistW + 6, r.waistY, cx + r.waistW + 14,
                   bottom);
    cairo_close_path(cr);
    clipped(cr, p, c);
    if (st % 5 == 4) { // a bow at the chest
        heart(cr, cx, r.shoulderY - r.neckW * 2.2, r.neckW * 0.5);
        // Here a missing "color2" means white, not a shade of the cloth as in the pattern.
        fillOutlined(cr, param(p, "color2", {1, 1, 1, 1}));
    }
}

void necklace(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.95, 0.8, 0.3, 1});
    const int st = style(p);
    const double cx = r.face.x, y = r.shoulderY + 6, w = r.neckW * 1.25,
                 drop = r.neckW * (st % 5 == 2 ? 0.6 : 1.4);
    if (st % 5 == 1) { // pearls
        for (int i = 0; i <= 12; ++i) {
            // Angles from pi to 2 pi have a negative sine, so the 13 pearls hang below y; the
            // seventh, i = 6, is the lowest at y - drop. Pearls keep their own colour and ignore
            // "color".
            const double t = i / 12.0, a = M_PI * (1 + t);
            ellipsePath(cr, cx + std::cos(a) * w, y + std::sin(a) * drop, 5, 5);
            fillOutlined(cr, {0.98, 0.96, 0.92, 1}, 1.2);
        }
        return;
    }
    // Starts the arc afresh, with no line joining it to an earlier point.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, w, drop);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    // The scale is undone before stroking. The path keeps its elliptical shape, but the pen would
    // otherwise be stretched along with it.
    cairo_restore(cr);
    stroke(cr, shade(c, 0.6), st % 5 == 2 ? 9 : 4);
    const double py = y - drop - 10;
    switch (st % 5) {
    case 3:
        heart(cr, cx, py, 12);
        fillOutlined(cr, c, 1.5);
        break;
    case 4:
        star(cr, cx, py, 13, 5, 0.45);
        fillOutlined(cr, c, 1.5);
        break;
    // The choker is a short, thick band with no pendant.
    case 2:
        break;
    default:
        ellipsePath(cr, cx, py, 8, 11);
        fillOutlined(cr, c, 1.5);
        break;
    }
}

void skirt(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.3, 0.4, 0.8, 1});
    const int st = style(p);
    const double cx = r.face.x, top = r.waistY - 6;
    // Each leg is its own closed shape passed to clipped, so a motif is placed per leg. This
    // branch returns before the waistband.
    if (st % 5 == 3) { // trousers down to the ankles
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx, top - r.legW * 2);
            cairo_line_to(cr, cx + s * (r.waistW + 8), top);
            cairo_line_to(cr, cx + s * (r.hipW + 8), r.hipY);
            cairo_line_to(cr, cx + s * r.legW * 2.9, r.soleY + r.legW * 2.2);
            cairo_line_to(cr, cx + s * r.legW * 0.4, r.soleY + r.legW * 2.2);
            cairo_line_to(cr, cx + s * 2, r.hipY - r.legW * 2);
            cairo_close_path(cr);
            clipped(cr, p, c);
        }
        return;
    }
    // Share of the distance from hip to sole that the skirt covers. With hipY 300 and soleY 0,
    // style 1 ends at 300 - 300 * 0.35 = 195. The entry for style 3 is never read, as trousers
    // have returned already.
    const double lengths[] = {0.5, 0.35, 0.75, 0, 0.3};
    const double bottom = r.hipY - (r.hipY - r.soleY) * lengths[st % 5];
    const double flare = st % 5 == 4 ? 2.0 : st % 5 == 2 ? 1.2 : 1.5;
    cairo_move_to(cr, cx - r.waistW - 8, top);
    cairo_line_to(cr, cx + r.waistW + 8, top);
    cairo_curve_to(cr, cx + r.hipW + 10, r.hipY, cx + r.hipW * flare, bottom + 30, cx + r.hipW * flare,
                   bottom);
    if (st % 5 == 1 || st % 5 == 4) {
        const int folds = 7;
        for (int i = 1; i <= folds; ++i) {
            // Walks the hem from right to left and must end at the left corner, where the closing
            // curve starts. With a half width of 70 the first fold dips at cx + 60 and returns at
            // cx + 50; the seventh returns at cx - 70.
            const double x0 = cx + r.hipW * flare * (1 - 2.0 * i / folds);
            cairo_line_to(cr, x0 + r.hipW * flare / folds, bottom - 12);
            cairo_line_to(cr, x0, bottom);
        }
    } else {
        cairo_curve_to(cr, cx + r.hipW * flare * 0.5, bottom - 14, cx - r.hipW * flare * 0.5, bottom - 14,
                       cx - r.hipW * flare, bottom);
    }
    cairo_curve_to(cr, cx - r.hipW * flare, bottom + 30, cx - r.hipW - 10, r.hipY, cx - r.waistW - 8, top);
    cairo_close_path(cr);
    clipped(cr, p, c);
    // Painted last to cover the upper edge of the cloth, from 14 below it to 2 above.
    cairo_rectangle(cr, cx - r.waistW - 8, top - 14, 2 * r.waistW + 16, 16);
    fillOutlined(cr, shade(c, 0.8));
}

void hat(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.9, 0.3, 0.35, 1});
    const int st = style(p);
    // Hats sit from just under the crown of the head and scale with the half width of the face.
    const double x = r.face.x, y = r.face.y + r.fry * 0.95, a = r.frx;
    switch (st % 5) {
    case 0: // cap
        // With y upwards, 0 to pi is the upper half of the circle, and closing the path adds the
        // flat base.
        cairo_arc(cr, x, y - 10, a * 0.95, 0, M_PI);
        cairo_close_path(cr);
        fillOutlined(cr, c);
        ellipsePath(cr, x + a * 0.6, y - 12, a * 0.7, a * 0.14);
        fillOutlined(cr, shade(c, 0.8));
        break;
    case 1: // sun hat
        ellipsePath(cr, x, y - 6, a * 1.65, a * 0.24);
        fillOutlined(cr, c);
        cairo_arc(cr, x, y, a * 0.8, 0, M_PI);
        cairo_close_path(cr);
        fillOutlined(cr, c);
        cairo_rectangle(cr, x - a * 0.8, y, a * 1.6, a * 0.16);
        fillOutlined(cr, param(p, "color2", {1, 1, 1, 1}));
        break;
    case 2: // crown
        cairo_move_to(cr, x - a * 0.7, y - 8);
        cairo_line_to(cr, x - a * 0.8, y + a * 0.6);
        cairo_line_to(cr, x - a * 0.4, y + a * 0.25);
        cairo_line_to(cr, x, y + a * 0.75);
        cairo_line_to(cr, x + a * 0.4, y + a * 0.25);
        cairo_line_to(cr, x + a * 0.8, y + a * 0.6);
        cairo_line_to(cr, x + a * 0.7, y - 8);
        cairo_close_path(cr);
        // The crown is a fixed gold; "color" tints only the jewel.
        fillOutlined(cr, {0.98, 0.82, 0.25, 1});
        ellipsePath(cr, x, y + a * 0.18, a * 0.1, a * 0.1);
        fillOutlined(cr, c, 1.5);
        break;
    case 3: // beanie
        cairo_arc(cr, x, y - 16, a * 0.98, 0, M_PI);
        cairo_close_path(cr);
        fillOutlined(cr, c);
        cairo_rectangle(cr, x - a, y - 26, a * 2, a * 0.3);
        fillOutlined(cr, shade(c, 0.85));
        ellipsePath(cr, x, y + a * 0.85, a * 0.22, a * 0.22);
        fillOutlined(cr, param(p, "color2", {1, 1, 1, 1}));
        break;
    default: // bow
        // Both triangles share the tip at x + a / 2, so the bow sits to one side of the head. The
        // round knot drawn afterwards hides where they meet.
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, x + a * 0.5, y - 20);
            cairo_line_to(cr, x + a * 0.5 + s * a * 0.5, y + a * 0.2);
            cairo_line_to(cr, x + a * 0.5 + s * a * 0.5, y - a * 0.45);
            cairo_close_path(cr);
            fillOutlined(cr, c);
        }
        ellipsePath(cr, x + a * 0.5, y - 12, a * 0.14, a * 0.14);
        fillOutlined(cr, shade(c, 0.8));
        break;
    }
}

void shoes(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.85, 0.2, 0.3, 1});
    const int st = style(p);
    for (int s = -1; s <= 1; s += 2) {
        // Same centre as the bare foot in drawFigure, so the shoe lands on it.
        const double x = r.face.x + s * r.legW * 2.1, y = r.soleY + r.legW * 0.5;
        if (st % 4 == 1) { // boots
            // Shifted back by 0.5 legW, which centres the shaft 1.6 legW from the middle, exactly
            // where the shin ends.
            cairo_rectangle(cr, x - s * r.legW * 0.5 - r.legW * 0.95, y, r.legW * 1.9, r.legW * 4.2);
            fillOutlined(cr, c);
        }
        ellipsePath(cr, x, y, r.legW * 1.45, r.legW * (st % 4 == 2 ? 0.55 : 0.8));
        fillOutlined(cr, c);
        if (st % 4 == 2) { // heel
            // Toes point outwards, so the heel goes on the inner side.
            cairo_rectangle(cr, x - s * r.legW * 1.2 - 3, y - r.legW * 1.2, 6, r.legW * 0.9);
            fillOutlined(cr, shade(c, 0.7), 1.5);
        }
        if (st % 4 == 0) { // sneaker sole and laces
            cairo_rectangle(cr, x - r.legW * 1.45, y - r.legW * 0.75, r.legW * 2.9, r.legW * 0.35);
            fillOutlined(cr, {1, 1, 1, 1}, 1.5);
        }
        if (st % 4 == 3) { // a bow on flats
            ellipsePath(cr, x + s * r.legW * 0.6, y + r.legW * 0.3, r.legW * 0.4, r.legW * 0.3);
            fillOutlined(cr, param(p, "color2", {1, 1, 1, 1}), 1.5);
        }
    }
}

void bag(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.6, 0.35, 0.2, 1});
    const int st = style(p);
    // Hangs below the hand on the positive x side only.
    const double x = r.face.x + r.handDx + 4, y = r.handY - r.legW * 2.8;
    const double w = r.legW * (st % 4 == 2 ? 1.8 : 1.5), h = r.legW * (st % 4 == 2 ? 2.2 : 1.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + h * 0.9, w * 0.6, 0, M_PI);
    stroke(cr, shade(c, 0.6), 5);
    if (st % 4 == 3) {
        heart(cr, x, y, w * 0.8);
        fillOutlined(cr, c);
        // The heart bag has no motif, flap or clasp.
        return;
    }
    roundRectPath(cr, x - w, y - h * 0.6, 2 * w, h * 1.3, 6);
    clipped(cr, p, c);
    if (st % 4 == 1) {
        // The flap's upper edge meets the bag's at y + 0.7 h, and the clasp below is centred on
        // its lower edge.
        cairo_rectangle(cr, x - w, y + h * 0.1, 2 * w, h * 0.6);
        fillOutlined(cr, shade(c, 0.85));
    }
    ellipsePath(cr, x, y + h * 0.1, 4, 4);
    fillOutlined(cr, {0.95, 0.8, 0.3, 1}, 1);
}

} // namespace assetgen::girl
