// Face parts: the eye whites, irises, lashes and lids that show through the eye holes, the
// brows and lips, make-up and earrings.

#include "girl_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen::girl {

namespace {

// Paints the separate layers of the face: whites and irises that show through the holes cut by
// drawHead, lashes, lids, brows, lips, make-up and earrings. Every routine places its work from
// the rig's eye, mouth, nose or ear points, which is what keeps the layers aligned. The "side"
// parameter is read by this helper: anything but "r" means left, and the result tells whether a
// side was given at all. Whites are drawn for both eyes when it is absent, while the iris is
// always a single one. star and heart only build paths, also for the clothes.
bool sideOnly(const Params& p, bool& left) {
    const std::string s = text(p, "side");
    left = s != "r";
    return !s.empty();
}

} // namespace

void eyeWhite(cairo_t* cr, const Rig& r, const Params& p) {
    bool left = true;
    const bool one = sideOnly(p, left);
    for (int s = 0; s < 2; ++s) {
        // Index 0 is the left eye; the other one is skipped only when a side was named.
        if (one && (s == 0) != left) continue;
        const Pt e = r.eye(s == 0);
        // Reaches 7 units past the hole, so no gap appears around its rim.
        almond(cr, e, r.ew + 7, r.eh + 7);
        // Runs from the top of the eye downwards, giving a soft shadow under the upper lid. With
        // eh 20 it fades to white within the first 14 of 40 units.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y + r.eh, 0, e.y - r.eh);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.85, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.97, 0.97, 1, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // Cairo holds its own reference to the source, so the local one can be released here.
        cairo_pattern_destroy(g);
    }
}

void iris(cairo_t* cr, const Rig& r, const Params& p) {
    bool left = true;
    // The result is ignored on purpose of drawing one eye per call: no side means the left, and a
    // caller wanting both calls twice, as drawAtlasPage does.
    sideOnly(p, left);
    const Pt e = r.eye(left);
    const Rgba c = param(p, "color", r.iris);
    ellipsePath(cr, e.x, e.y, r.irx, r.iry);
    // Uses the larger radius so that the colour ramp spans the whole iris even when it is not
    // round.
    cairo_pattern_t* g = cairo_pattern_create_radial(e.x, e.y, 0, e.x, e.y, std::max(r.irx, r.iry));
    const Rgba in = shade(c, 1.35), out = shade(c, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0, in.r, in.g, in.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, out.r, out.g, out.b, 1);
    cairo_set_source(cr, g);
    // The path is kept for the darker rim stroked below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(c, 0.45));
    cairo_set_line_width(cr, std::max(1.5, r.irx * 0.09));
    cairo_stroke(cr);
    ellipsePath(cr, e.x, e.y, r.irx * 0.45, r.iry * 0.45);
    setColor(cr, {0.08, 0.05, 0.08, 1});
    cairo_fill(cr);
    // Mirrors the highlights: the large one sits up and outwards in each eye, the small one down
    // and inwards.
    const double hs = left ? -1 : 1;
    ellipsePath(cr, e.x + hs * r.irx * 0.35, e.y + r.iry * 0.38, r.irx * 0.24, r.iry * 0.22);
    setColor(cr, {1, 1, 1, 0.95});
    cairo_fill(cr);
    ellipsePath(cr, e.x - hs * r.irx * 0.3, e.y - r.iry * 0.35, r.irx * 0.1, r.iry * 0.09);
    cairo_fill(cr);
}

void lashes(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.12, 0.07, 0.1, 1});
    const int st = style(p);
    // Length, thickness and count cycle at different rates, so nearby styles differ in more than
    // one way. Style 5 gives a length of 0.57 eh, a thickness of 0.22 eh and 5 lashes.
    const double len = r.eh * (0.45 + 0.12 * (st % 4)),
                 thick = std::max(2.5, r.eh * (0.16 + 0.03 * (st % 3)));
    const int count = 3 + st % 3;
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        const double out = s == 0 ? -1 : 1;
        upperLid(cr, e, r.ew, r.eh);
        stroke(cr, c, thick);
        for (int i = 0; i < count; ++i) {
            // Spreads the lashes over the outer part of the lid, from 0.45 of the half width to
            // the corner; three lashes stand at 0.45, 0.725 and 1.
            const double t = 0.45 + 0.55 * i / std::max(1, count - 1);
            // Approximates the lid's curve, falling from about 1.03 eh above the eye's centre at
            // the first lash to 0.15 eh at the corner.
            const double x = e.x + out * r.ew * t, y = e.y + r.eh * (1.25 - 1.1 * t * t);
            cairo_move_to(cr, x, y);
            // Lashes lean further out towards the corner: the last one moves 0.9 len sideways and
            // 0.65 len up.
            cairo_line_to(cr, x + out * len * (0.3 + t * 0.6), y + len * (1.0 - t * 0.35));
            stroke(cr, c, thick * 0.55);
        }
        // Compares the full style number, not a remainder, so every style from 3 on has lower
        // lashes.
        if (st >= 3) {
            // Lower lashes for the bolder styles.
            for (int i = 0; i < 3; ++i) {
                const double t = 0.3 + 0.25 * i;
                const double x = e.x + out * r.ew * t, y = e.y - r.eh * (1.0 - t * t * 0.8);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + out * len * 0.2, y - len * 0.45);
                stroke(cr, c, thick * 0.4);
            }
        }
    }
}

void closedEyes(cairo_t* cr, const Rig& r, const Params&) {
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        // The skin-coloured cover extends 6 units past the opening, enough to hide both the hole
        // and the 2-unit lid line around it.
        almond(cr, e, r.ew + 6, r.eh + 6);
        fillAndStroke(cr, shade(r.skin, 0.96), shade(r.skin, 0.7), 2);
        const double out = s == 0 ? -1 : 1;
        cairo_move_to(cr, e.x - r.ew * 1.05, e.y + r.eh * 0.05);
        // The lash line sags to about 0.62 eh below the centre. The lashes start from 0.62 * (1 -
        // t * t), which follows that sag, so the two factors belong together.
        cairo_curve_to(cr, e.x - r.ew * 0.5, e.y - r.eh * 0.85, e.x + r.ew * 0.5, e.y - r.eh * 0.85,
                       e.x + r.ew * 1.05, e.y + r.eh * 0.05);
        stroke(cr, {0.15, 0.08, 0.1, 1}, std::max(3.0, r.eh * 0.17));
        for (int i = 0; i < 3; ++i) {
            const double t = 0.35 + 0.3 * i;
            const double x = e.x + out * r.ew * t, y = e.y - r.eh * 0.62 * (1 - t * t);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + out * r.eh * 0.15, y - r.eh * 0.35);
            stroke(cr, {0.15, 0.08, 0.1, 1}, std::max(2.0, r.eh * 0.09));
        }
    }
}

void openLids(cairo_t* cr, const Rig& r, const Params&) {
    // Only a faint crease above each eye: the blink's resting frame must hide nothing.
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        // Starts at 1.15 eh and arches upwards, which keeps the crease clear of the opening.
        cairo_move_to(cr, e.x - r.ew * 0.8, e.y + r.eh * 1.15);
        cairo_curve_to(cr, e.x - r.ew * 0.3, e.y + r.eh * 1.6, e.x + r.ew * 0.3, e.y + r.eh * 1.6,
                       e.x + r.ew * 0.85, e.y + r.eh * 1.2);
        stroke(cr, withAlpha(shade(r.skin, 0.7), 0.8), std::max(1.5, r.eh * 0.07));
    }
}

void brows(cairo_t* cr, const Rig& r, const Params& p) {
    const std::string mood = text(p, "mood", "normal");
    const Rgba c = param(p, "color", shade(r.hair, 0.8));
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        const double in = s == 0 ? 1 : -1; // towards the nose
        // Offsets for a normal brow, kept for any mood not matched below. Positive values raise an
        // end, and all scale with the brow's thickness.
        double innerDy = 0, outerDy = 0, arch = r.browThick * 0.7;
        if (mood == "happy") {
            innerDy = r.browThick * 0.6;
            outerDy = r.browThick * 0.4;
            arch = r.browThick * 1.6;
        }
        if (mood == "angry") {
            // Angry pulls the inner ends down and lifts the outer ones; sad does the reverse.
            innerDy = -r.browThick * 1.6;
            outerDy = r.browThick * 1.3;
            arch = 0;
        }
        if (mood == "sad") {
            innerDy = r.browThick * 1.7;
            outerDy = -r.browThick * 0.9;
            arch = r.browThick * 0.3;
        }
        const double y = e.y + r.browDy;
        const double xi = e.x + in * r.browLen / 2, xo = e.x - in * r.browLen / 2;
        cairo_move_to(cr, xo, y + outerDy - r.browThick * 0.3);
        // Each handle takes half the offset of its own end, so the tilt eases into the arch. Angry
        // with a thickness of 10 ends at -16 inside and 10 outside, with handles at -8 and 6.5.
        cairo_curve_to(cr, xo + in * r.browLen * 0.3, y + arch + outerDy * 0.5, xi - in * r.browLen * 0.3,
                       y + arch + innerDy * 0.5, xi, y + innerDy);
        stroke(cr, c, r.browThick);
    }
}

void lips(cairo_t* cr, const Rig& r, const Params& p) {
    const std::string mood = text(p, "mood", "normal");
    const Rgba c = param(p, "color", r.lip);
    // "fullness" scales only the height; the width stays that of the rig's mouth.
    const double x = r.mouth.x, y = r.mouth.y, w = r.mouthW / 2, h = r.mouthW * 0.2 * pnum(p, "fullness", 1);
    if (mood == "happy") {
        // The open smile is layered: dark mouth, teeth, tongue, then the upper lip as a thick
        // stroke over the top edge. Teeth and tongue are not clipped, so their sizes must stay
        // within the opening, which spans about 0.55 h above to 1.7 h below y in the middle.
        cairo_move_to(cr, x - w, y + h * 0.4);
        cairo_curve_to(cr, x - w * 0.4, y + h * 0.6, x + w * 0.4, y + h * 0.6, x + w, y + h * 0.4);
        cairo_curve_to(cr, x + w * 0.7, y - h * 2.4, x - w * 0.7, y - h * 2.4, x - w, y + h * 0.4);
        cairo_close_path(cr);
        fillAndStroke(cr, {0.55, 0.12, 0.2, 1}, shade(c, 0.5), 3);
        cairo_rectangle(cr, x - w * 0.6, y - h * 0.1, w * 1.2, h * 0.5);
        setColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        ellipsePath(cr, x, y - h * 1.2, w * 0.4, h * 0.35);
        setColor(cr, {0.95, 0.45, 0.5, 1});
        cairo_fill(cr);
        cairo_move_to(cr, x - w, y + h * 0.4);
        cairo_curve_to(cr, x - w * 0.4, y + h * 1.2, x + w * 0.4, y + h * 1.2, x + w, y + h * 0.4);
        stroke(cr, c, h * 0.55);
        return;
    }
    // Every other mood that gets this far bends upwards.
    const double bend = mood == "angry" ? -1 : 1;
    // Upper lip with its bow, lower lip fuller; the corners turn up or down with the mood.
    const double cy = y - bend * h * 0.25;
    // The corners come out at y + bend * h / 4: with h 20 they are 5 above the mouth's centre, or
    // 5 below it when angry.
    cairo_move_to(cr, x - w, cy + bend * h * 0.5);
    cairo_curve_to(cr, x - w * 0.6, y + h * 0.9, x - w * 0.2, y + h * 1.1, x, y + h * 0.75);
    cairo_curve_to(cr, x + w * 0.2, y + h * 1.1, x + w * 0.6, y + h * 0.9, x + w, cy + bend * h * 0.5);
    cairo_curve_to(cr, x + w * 0.5, y - h * 1.3, x - w * 0.5, y - h * 1.3, x - w, cy + bend * h * 0.5);
    cairo_close_path(cr);
    fillAndStroke(cr, c, shade(c, 0.6), 2);
    // The line between the lips starts just inside the corners and follows the same bend.
    cairo_move_to(cr, x - w * 0.95, cy + bend * h * 0.45);
    cairo_curve_to(cr, x - w * 0.4, y + bend * h * 0.05 - h * 0.1, x + w * 0.4, y + bend * h * 0.05 - h * 0.1,
                   x + w * 0.95, cy + bend * h * 0.45);
    stroke(cr, shade(c, 0.55), std::max(1.5, h * 0.15));
    // A translucent gloss spot on the lower lip, left of the middle.
    ellipsePath(cr, x - w * 0.25, y - h * 0.6, w * 0.18, h * 0.18);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
}

void blush(cairo_t* cr, const Rig& r, const Params& p) {
    // The default is half transparent, so the skin beneath still shows. The spots are slightly
    // larger than the cheeks in drawHead and lie almost on top of them.
    const Rgba c = param(p, "color", {0.95, 0.45, 0.55, 0.5});
    for (int s = -1; s <= 1; s += 2)
        softEllipse(cr, r.face.x + s * r.frx * 0.55, r.nose.y - r.fry * 0.04, r.frx * 0.24, r.fry * 0.11, c,
                    0.25);
}

void eyeShadow(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.6, 0.4, 0.8, 0.75});
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        // Two curves between the same ends enclose a band above the eye, from about 1.09 eh to
        // 1.76 eh over the centre in the middle.
        cairo_move_to(cr, e.x - r.ew * 1.1, e.y + r.eh * 0.1);
        cairo_curve_to(cr, e.x - r.ew * 0.5, e.y + r.eh * 1.4, e.x + r.ew * 0.5, e.y + r.eh * 1.4,
                       e.x + r.ew * 1.15, e.y + r.eh * 0.2);
        cairo_curve_to(cr, e.x + r.ew * 0.6, e.y + r.eh * 2.3, e.x - r.ew * 0.6, e.y + r.eh * 2.3,
                       e.x - r.ew * 1.1, e.y + r.eh * 0.1);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y + r.eh, 0, e.y + r.eh * 2.1);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
        // Same colour with zero alpha, so the shadow fades out without changing hue.
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Leaves a closed path for the caller to fill. Vertices alternate between rad and rad * inner,
// starting at the top; 5 points give 10 vertices, 36 degrees apart.
void star(cairo_t* cr, double x, double y, double rad, int points, double inner) {
    cairo_move_to(cr, x, y + rad);
    for (int k = 1; k < points * 2; ++k) {
        const double a = M_PI / 2 + k * M_PI / points, rr = k % 2 ? rad * inner : rad;
        cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

// Leaves a closed path for the caller to fill. The tip lies s below y and the notch 0.45 s above
// it, so with s 20 they are at y - 20 and y + 9.
void heart(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x - s * 1.6, y + s * 0.1, x - s * 0.7, y + s * 1.3, x, y + s * 0.45);
    cairo_curve_to(cr, x + s * 0.7, y + s * 1.3, x + s * 1.6, y + s * 0.1, x, y - s);
    cairo_close_path(cr);
}

void earrings(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.95, 0.8, 0.3, 1});
    const int st = style(p);
    // All earring sizes are multiples of this unit, so they grow with the face.
    const double u = r.frx * 0.16;
    for (int s = 0; s < 2; ++s) {
        const Pt l = r.lobe(s == 0);
        // The wire from the lobe down to a dangling charm.
        auto hook = [&](double length) {
            cairo_move_to(cr, l.x, l.y);
            cairo_line_to(cr, l.x, l.y - u * length);
            stroke(cr, shade(c, 0.7), u * 0.18);
        };
        switch (st % 6) {
        case 0:
            ellipsePath(cr, l.x, l.y, u * 0.45, u * 0.45);
            fillOutlined(cr, c, 1.5);
            break;
        case 1:
            cairo_new_sub_path(cr);
            // The centre lies one radius below the lobe, so the hoop's top touches it. The wide
            // dark stroke goes first and the narrower coloured one over it leaves a rim of 0.1 u
            // on both sides.
            cairo_arc(cr, l.x, l.y - u * 1.1, u * 1.1, 0, 2 * M_PI);
            stroke(cr, shade(c, 0.6), u * 0.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, l.x, l.y - u * 1.1, u * 1.1, 0, 2 * M_PI);
            stroke(cr, c, u * 0.3);
            break;
        case 2:
            // The wire ends inside the drop, whose top is 1.2 u below the lobe, and the drop is
            // painted over that end.
            hook(1.4);
            ellipsePath(cr, l.x, l.y - u * 2.0, u * 0.55, u * 0.8);
            fillOutlined(cr, c, 1.5);
            break;
        case 3:
            hook(1.0);
            star(cr, l.x, l.y - u * 1.7, u * 0.85, 5, 0.45);
            fillOutlined(cr, c, 1.5);
            break;
        case 4:
            hook(1.0);
            heart(cr, l.x, l.y - u * 1.8, u * 0.7);
            fillOutlined(cr, c, 1.5);
            break;
        default:
            for (int i = 0; i < 3; ++i) {
                // Beads 0.75 u apart with a radius of 0.38 u just touch, forming a chain.
                ellipsePath(cr, l.x, l.y - u * 0.75 * i, u * 0.38, u * 0.38);
                fillOutlined(cr, c, 1.2);
            }
            break;
        }
    }
}

} // namespace assetgen::girl
