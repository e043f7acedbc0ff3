// The spa's face layers: masks, dirt and the towel round the face.

#include "girl_parts.h"

#include <cmath>
#include <string>

namespace assetgen::girl {

namespace {

// The face oval grown by `grow`, for masks, dirt and the towel opening.
void faceOval(cairo_t* cr, const Rig& r, double grow) {
    // Leaves the oval as the current path for the caller to fill or clip. The margin goes onto
    // both radii, so it is as wide at the sides as at the top.
    ellipsePath(cr, r.face.x, r.face.y, r.frx + grow, r.fry + grow);
}

// Advances the caller's seed in place, so equal seeds replay the same sequence. Unsigned overflow
// wraps by definition. The lowest 8 bits are dropped because they repeat soonest in this kind of
// generator, which leaves 24 bits.
unsigned nextRand(unsigned& s) {
    s = s * 1103515245u + 12345u;
    return (s >> 8) & 0xffffff;
}

// Dividing by the largest value nextRand can return gives 0 to 1 with both ends possible.
double frand(unsigned& s) {
    return nextRand(s) / static_cast<double>(0xffffff);
}

} // namespace

// Fills the oval, then scatters 120 marks over it. A type other than foam or cream gets soft
// spots.
void faceMask(cairo_t* cr, const Rig& r, const Params& p) {
    const std::string type = text(p, "mask", "foam");
    const Rgba c = param(p, "color", {1, 1, 1, 0.95});
    faceOval(cr, r, pnum(p, "grow", 6));
    setColor(cr, c);
    cairo_fill(cr);
    unsigned seed = 11;
    // A clip can only shrink, so save and restore are what lift it again. It uses the same grow as
    // the fill, which lets the texture run right up to the mask's edge.
    cairo_save(cr);
    faceOval(cr, r, pnum(p, "grow", 6));
    cairo_clip(cr);
    // Each mark takes three random numbers whatever the type, so all types share the same layout.
    for (int i = 0; i < 120; ++i) {
        const double x = r.face.x + (frand(seed) * 2 - 1) * r.frx,
                     y = r.face.y + (frand(seed) * 2 - 1) * r.fry;
        const double rad = 6 + frand(seed) * 14;
        if (type == "foam") {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, rad, 0, 2 * M_PI);
            stroke(cr, {0.75, 0.85, 0.95, 0.8}, 2);
            ellipsePath(cr, x - rad * 0.3, y + rad * 0.3, rad * 0.25, rad * 0.18);
            setColor(cr, {1, 1, 1, 1});
            cairo_fill(cr);
        } else if (type == "cream") {
            // Cream marks are flat smears: a rad of 10 gives radii of 16 and 5.
            ellipsePath(cr, x, y, rad * 1.6, rad * 0.5);
            setColor(cr, withAlpha(shade(c, 1.25), 0.5));
            cairo_fill(cr);
        } else {
            softEllipse(cr, x, y, rad, rad, withAlpha(shade(c, 1.4), 0.5));
        }
    }
    cairo_restore(cr);
}

// An unknown type draws nothing and reports nothing.
void faceDirt(cairo_t* cr, const Rig& r, const Params& p) {
    const std::string type = text(p, "dirt", "grime");
    const Rgba c = param(p, "color", {0.45, 0.3, 0.15, 0.45});
    unsigned seed = type == "oil" ? 29 : 17;
    if (type == "grime" || type == "oil") {
        const Pt spots[] = {{0, 0.55}, {-0.55, -0.05}, {0.55, -0.05}, {0, -0.7}, {-0.3, 0.3}, {0.32, 0.3}};
        for (const Pt& s : spots)
            softEllipse(cr, r.face.x + s.x * r.frx, r.face.y + s.y * r.fry,
                        r.frx * (0.3 + frand(seed) * 0.15), r.fry * (0.16 + frand(seed) * 0.08), c, 0.3);
        if (type == "oil")
            for (int i = 0; i < 12; ++i)
                softEllipse(cr, r.face.x + (frand(seed) * 1.6 - 0.8) * r.frx,
                            r.face.y + (frand(seed) * 1.6 - 0.8) * r.fry, 9, 5, {1, 1, 0.85, 0.7}, 0.2);
    } else if (type == "dots" || type == "blackheads") {
        // Dots spread over a wide, low band, blackheads over a small box round the nose.
        const double spreadX = type == "dots" ? r.frx * 0.7 : r.frx * 0.13,
                     spreadY = type == "dots" ? r.fry * 0.16 : r.fry * 0.1;
        const Pt centre = type == "dots" ? Pt{r.face.x, r.nose.y - r.fry * 0.08} : r.nose;
        for (int i = 0; i < (type == "dots" ? 60 : 26); ++i) {
            const double x = centre.x + (frand(seed) * 2 - 1) * spreadX,
                         y = centre.y + (frand(seed) * 2 - 1) * spreadY;
            ellipsePath(cr, x, y, 2.2 + frand(seed) * 2, 2.2 + frand(seed) * 2);
            setColor(cr, c);
            cairo_fill(cr);
        }
    } else if (type == "darkcircles") {
        for (int s = 0; s < 2; ++s) {
            const Pt e = r.eye(s == 0);
            cairo_save(cr);
            // The clip's top edge is at -3 + 2.9 = -0.1 eh from the eye centre. The shadow would
            // reach 0.05 eh above that centre, so the clip keeps it off the eye.
            cairo_rectangle(cr, e.x - r.ew * 2, e.y - r.eh * 3, r.ew * 4, r.eh * 2.9);
            cairo_clip(cr);
            softEllipse(cr, e.x, e.y - r.eh * 0.85, r.ew * 1.2, r.eh * 0.9, c, 0.35);
            cairo_restore(cr);
        }
    }
}

void towelWrap(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.98, 0.93, 0.97, 1});
    const double open = pnum(p, "open", 110); // height of the face opening above its centre line
    const Pt o{r.face.x + 2.5, r.eyeL.y - 9};
    ellipsePath(cr, r.face.x + 6.5, r.face.y + 45, r.frx + 58, r.fry);
    ellipsePath(cr, o.x, o.y, r.frx + 30, open);
    cairo_rectangle(cr, r.face.x - r.frx - 80, r.face.y - r.fry - 200, 2 * r.frx + 160,
                    o.y - (r.face.y - r.fry - 200));
    // Set before the save, so the later restore does not undo it and the winding rule has to be
    // put back by hand.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_clip(cr);
    // Clipping used up the path, so the outer oval is built again for the fill.
    ellipsePath(cr, r.face.x + 6.5, r.face.y + 45, r.frx + 58, r.fry);
    setColor(cr, c);
    cairo_fill(cr);
    for (int i = -4; i <= 4; ++i) { // folds
        // The folds converge upwards: for i = 4 the offset from the centre shrinks from 160 to 80.
        cairo_move_to(cr, r.face.x + i * 40, o.y + open - 5);
        cairo_curve_to(cr, r.face.x + i * 46, o.y + open + 40, r.face.x + i * 30, r.face.y + r.fry,
                       r.face.x + i * 20, r.face.y + r.fry + 40);
        stroke(cr, withAlpha(shade(c, 0.8), 0.8), 3);
    }
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_save(cr);
    // y grows upwards here, so this clip keeps the rim lines at or above the opening's centre
    // line.
    cairo_rectangle(cr, r.face.x - r.frx - 80, o.y, 2 * r.frx + 160, 400);
    cairo_clip(cr);
    ellipsePath(cr, o.x, o.y, r.frx + 30, open);
    stroke(cr, shade(c, 0.7), 8);
    ellipsePath(cr, r.face.x + 6.5, r.face.y + 45, r.frx + 58, r.fry);
    stroke(cr, shade(c, 0.7), 4);
    cairo_restore(cr);
}

} // namespace assetgen::girl
