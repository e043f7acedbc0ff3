// Hair pieces, worn over the head.

#include "girl_parts.h"

#include <cmath>

namespace assetgen::girl {

void hairPiece(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", r.hair);
    const int st = style(p);
    const double x = r.face.x, y = r.face.y, a = r.frx, b = r.fry;
    // Length below the face centre of the side curtains, by style.
    const double lengths[] = {1.9, 1.0, 0.7, 1.5, 0.7, 0.9, 2.0, 0.25, 1.3};
    const double len = lengths[st % 9];
    if (text(p, "ghost") == "1") {
        ellipsePath(cr, x, y, a, b);
        setColor(cr, withAlpha(r.skin, 0.9));
        cairo_fill(cr);
    }
    cairo_push_group(cr);
    // Crown and sides.
    ellipsePath(cr, x, y + b * 0.18, a * 1.14, b * 1.02);
    roundRectPath(cr, x - a * 1.13, y - b * len, a * 2.26, b * (len + 0.6), a * 0.45);
    setColor(cr, c);
    cairo_fill(cr);
    if (len > 1.2) {
        // Long hair widens over the shoulders.
        cairo_move_to(cr, x - a * 1.2, y - b * 0.2);
        cairo_curve_to(cr, x - a * 1.45, y - b * len * 0.6, x - a * 1.5, y - b * len, x - a * 1.1,
                       y - b * len);
        cairo_line_to(cr, x + a * 1.1, y - b * len);
        cairo_curve_to(cr, x + a * 1.5, y - b * len, x + a * 1.45, y - b * len * 0.6, x + a * 1.2,
                       y - b * 0.2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    switch (st % 9) {
    case 2: // ponytail behind one side
        ellipsePath(cr, x + a * 1.15, y - b * 0.1, a * 0.35, b * 0.8);
        cairo_fill(cr);
        break;
    case 3: // curls along the outline
        for (int i = 0; i < 16; ++i) {
            const double t = i / 15.0;
            for (int s = -1; s <= 1; s += 2) {
                ellipsePath(cr, x + s * a * (1.18 + 0.08 * std::sin(i * 1.7)),
                            y + b * 0.9 - t * b * (len + 0.9), a * 0.2, a * 0.2);
                cairo_fill(cr);
            }
        }
        break;
    case 4: // bun on top
        ellipsePath(cr, x, y + b * 1.15, a * 0.45, b * 0.32);
        cairo_fill(cr);
        break;
    case 5: // pigtails
        for (int s = -1; s <= 1; s += 2) {
            ellipsePath(cr, x + s * a * 1.35, y - b * 0.5, a * 0.3, b * 0.75);
            cairo_fill(cr);
        }
        break;
    case 8: // a braid down one side
        for (int i = 0; i < 6; ++i) {
            ellipsePath(cr, x - a * 1.1, y - b * (0.4 + i * 0.28), a * 0.22, b * 0.16);
            cairo_fill(cr);
        }
        break;
    default:
        break;
    }
    // Strand lines, only where there is hair.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, x + i * a * 0.2, y + b * 1.1);
        cairo_curve_to(cr, x + i * a * 0.32, y + b * 0.6, x + i * a * 0.3, y - b * 0.2, x + i * a * 0.28,
                       y - b * len);
        stroke(cr, withAlpha(shade(c, 0.7), 0.6), 2.5);
    }
    // The face shows through a window below the hairline.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    setColor(cr, {0, 0, 0, 1});
    const double hair = st % 9 == 7 ? 0.6 : 0.5; // how far the fringe comes down
    cairo_move_to(cr, x - a * 0.93, y + b * 0.2);
    cairo_curve_to(cr, x - a * 0.9, y + b * (hair + 0.3), x - a * 0.45, y + b * (hair + 0.15), x - a * 0.2,
                   y + b * hair);
    cairo_curve_to(cr, x - a * 0.05, y + b * (hair + 0.22), x + a * 0.1, y + b * (hair + 0.1), x + a * 0.3,
                   y + b * (hair + 0.05));
    cairo_curve_to(cr, x + a * 0.6, y + b * (hair + 0.2), x + a * 0.92, y + b * (hair + 0.2), x + a * 0.95,
                   y + b * 0.2);
    cairo_curve_to(cr, x + a * 1.02, y - b * 0.5, x + a * 0.6, y - b * 1.02, x, y - b * 1.08);
    cairo_curve_to(cr, x - a * 0.6, y - b * 1.02, x - a * 1.02, y - b * 0.5, x - a * 0.93, y + b * 0.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Neck and shoulders stay visible between the curtains of long hair.
    cairo_rectangle(cr, x - r.neckW * 1.05, y - b * 2.5, r.neckW * 2.1, b * 1.5);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    // A bounded fill, not a paint: an unbounded paint would give recorded thumbnails no extent.
    cairo_rectangle(cr, x - a * 1.7, y - b * (len + 0.05), a * 3.4, b * (len + 1.6));
    cairo_fill(cr);
    ellipsePath(cr, x - a * 0.35, y + b * 0.9, a * 0.25, b * 0.06);
    setColor(cr, withAlpha(shade(c, 1.5), 0.5));
    cairo_fill(cr);
}

} // namespace assetgen::girl
