// Characters: bodies with eye holes, the face parts that sit in and on them, make-up, hair,
// clothes and accessories, the hair strands of the salon, the spa's dirt and masks, and the
// title character's skeleton page. Everything is drawn in the rig's design space.

#include "draw.h"
#include "rig.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

using Fn = void (*)(cairo_t*, const Rig&, const Params&);

Rgba param(const Params& p, const std::string& key, Rgba fallback) {
    return parseColor(text(p, key), fallback);
}

double pnum(const Params& p, const std::string& key, double fallback) {
    return number(p, key, fallback);
}

int style(const Params& p) {
    return static_cast<int>(number(p, "style", 0));
}

void stroke(cairo_t* cr, Rgba c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, Rgba c, double w = 2.5) {
    fillAndStroke(cr, c, shade(c, 0.62), w);
}

// The almond outline of an eye opening, grown by (gx, gy).
void almond(cairo_t* cr, Pt e, double ew, double eh) {
    cairo_move_to(cr, e.x - ew, e.y);
    cairo_curve_to(cr, e.x - ew * 0.5, e.y + eh * 1.36, e.x + ew * 0.5, e.y + eh * 1.36, e.x + ew, e.y);
    cairo_curve_to(cr, e.x + ew * 0.5, e.y - eh * 1.3, e.x - ew * 0.5, e.y - eh * 1.3, e.x - ew, e.y);
    cairo_close_path(cr);
}

void upperLid(cairo_t* cr, Pt e, double ew, double eh) {
    cairo_move_to(cr, e.x - ew * 1.05, e.y - eh * 0.05);
    cairo_curve_to(cr, e.x - ew * 0.5, e.y + eh * 1.38, e.x + ew * 0.5, e.y + eh * 1.38, e.x + ew * 1.08,
                   e.y + eh * 0.1);
}

// ---- bodies -----------------------------------------------------------------------------

void torsoShape(cairo_t* cr, double cx, double topY, double bottomY, double halfTop, double halfBottom,
                double r) {
    cairo_move_to(cr, cx - halfBottom, bottomY);
    cairo_line_to(cr, cx - halfTop, topY - r);
    cairo_curve_to(cr, cx - halfTop, topY - r * 0.2, cx - halfTop + r * 0.2, topY, cx - halfTop + r, topY);
    cairo_line_to(cr, cx + halfTop - r, topY);
    cairo_curve_to(cr, cx + halfTop - r * 0.2, topY, cx + halfTop, topY - r * 0.2, cx + halfTop, topY - r);
    cairo_line_to(cr, cx + halfBottom, bottomY);
    cairo_close_path(cr);
}

void drawHead(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba skin = r.skin, line = shade(r.skin, 0.68);
    // Ears.
    for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, r.face.x + s * r.frx * 0.96, r.eyeL.y - r.fry * 0.1, r.frx * 0.14, r.fry * 0.2);
        fillAndStroke(cr, skin, line, 2.5);
        ellipsePath(cr, r.face.x + s * r.frx * 0.98, r.eyeL.y - r.fry * 0.1, r.frx * 0.06, r.fry * 0.11);
        setColor(cr, shade(skin, 0.9));
        cairo_fill(cr);
    }
    // Face: an egg, narrower towards the chin.
    const double x = r.face.x, y = r.face.y, a = r.frx, b = r.fry;
    cairo_move_to(cr, x - a, y + b * 0.05);
    cairo_curve_to(cr, x - a, y + b * 0.62, x - a * 0.55, y + b, x, y + b);
    cairo_curve_to(cr, x + a * 0.55, y + b, x + a, y + b * 0.62, x + a, y + b * 0.05);
    cairo_curve_to(cr, x + a, y - b * 0.55, x + a * 0.45, y - b, x, y - b);
    cairo_curve_to(cr, x - a * 0.45, y - b, x - a, y - b * 0.55, x - a, y + b * 0.05);
    cairo_close_path(cr);
    fillAndStroke(cr, skin, line, 3);
    // Cheeks and nose.
    for (int s = -1; s <= 1; s += 2)
        softEllipse(cr, r.face.x + s * a * 0.55, r.nose.y - b * 0.05, a * 0.2, b * 0.09, {1, 0.55, 0.6, 0.35},
                    0.2);
    cairo_move_to(cr, r.nose.x - a * 0.06, r.nose.y + b * 0.02);
    cairo_curve_to(cr, r.nose.x - a * 0.02, r.nose.y - b * 0.04, r.nose.x + a * 0.05, r.nose.y - b * 0.04,
                   r.nose.x + a * 0.07, r.nose.y + b * 0.01);
    stroke(cr, shade(skin, 0.62), std::max(2.0, a * 0.022));
    if (text(p, "brows") == "1") {
        for (int s = -1; s <= 1; s += 2) {
            const Pt e = r.eye(s < 0);
            cairo_move_to(cr, e.x - r.browLen / 2, e.y + r.browDy - r.browThick * 0.4);
            cairo_curve_to(cr, e.x - r.browLen * 0.2, e.y + r.browDy + r.browThick * 0.6,
                           e.x + r.browLen * 0.2, e.y + r.browDy + r.browThick * 0.6, e.x + r.browLen / 2,
                           e.y + r.browDy - r.browThick * 0.3);
            stroke(cr, shade(r.hair, 0.9), r.browThick);
        }
    }
    if (text(p, "mouth") == "1") {
        const double w = r.mouthW / 2;
        cairo_move_to(cr, r.mouth.x - w, r.mouth.y + 4);
        cairo_curve_to(cr, r.mouth.x - w * 0.4, r.mouth.y - w * 0.45, r.mouth.x + w * 0.4,
                       r.mouth.y - w * 0.45, r.mouth.x + w, r.mouth.y + 4);
        cairo_curve_to(cr, r.mouth.x + w * 0.4, r.mouth.y - w * 0.15, r.mouth.x - w * 0.4,
                       r.mouth.y - w * 0.15, r.mouth.x - w, r.mouth.y + 4);
        fillAndStroke(cr, r.lip, shade(r.lip, 0.6), 2);
    }
    // Eye openings: a lid line, then a hole through the picture where the eyes show.
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        almond(cr, e, r.ew + 2, r.eh + 2);
        setColor(cr, shade(skin, 0.5));
        cairo_fill(cr);
        cairo_save(cr);
        // DEST_OUT (not CLEAR) keeps the operation bounded, so it also records for thumbnails.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        almond(cr, e, r.ew, r.eh);
        setColor(cr, {0, 0, 0, 1});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A tee over the shoulders with a round neckline where the skin shows.
void teeNeckline(cairo_t* cr, const Rig& r, Rgba cloth) {
    fillAndStroke(cr, cloth, shade(cloth, 0.6), 3);
    cairo_save(cr);
    torsoShape(cr, r.face.x, r.shoulderY - 8, r.bottomY, r.shoulderW * 0.99, r.shoulderW * 1.03,
               r.shoulderW * 0.42);
    cairo_clip(cr);
    ellipsePath(cr, r.face.x, r.shoulderY - 6, r.neckW * 1.45, r.neckW * 0.8);
    fillAndStroke(cr, shade(r.skin, 0.97), shade(cloth, 0.6), 3);
    cairo_restore(cr);
}

// The clothes under a head-only body: shoulders in a tee.
void bustCloth(cairo_t* cr, const Rig& r, const Params& p) {
    torsoShape(cr, r.face.x, r.shoulderY - 8, r.bottomY, r.shoulderW * 0.99, r.shoulderW * 1.03,
               r.shoulderW * 0.42);
    teeNeckline(cr, r, param(p, "color", r.cloth));
}

void drawBust(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba skin = r.skin, line = shade(skin, 0.68);
    const std::string clothes = text(p, "clothes", "tee");
    const Rgba cloth = param(p, "cloth", r.cloth);
    if (text(p, "body") != "head") {
        torsoShape(cr, r.face.x, r.shoulderY, r.bottomY, r.shoulderW, r.shoulderW * 1.04, r.shoulderW * 0.45);
        fillAndStroke(cr, skin, line, 3);
    }
    // Neck.
    cairo_rectangle(cr, r.face.x - r.neckW, r.neckBottom - 10, 2 * r.neckW,
                    r.face.y - r.fry * 0.6 - r.neckBottom + 10);
    fillAndStroke(cr, shade(skin, 0.94), line, 3);
    if (text(p, "body") == "head") {
        // A neckline where the separate clothes picture takes over.
        ellipsePath(cr, r.face.x, r.neckBottom, r.neckW * 1.05, r.neckW * 0.35);
        setColor(cr, shade(skin, 0.94));
        cairo_fill(cr);
    } else if (clothes == "robe" || clothes == "tee") {
        torsoShape(cr, r.face.x, r.shoulderY - (clothes == "robe" ? 0 : 8), r.bottomY, r.shoulderW * 0.99,
                   r.shoulderW * 1.03, r.shoulderW * 0.42);
        if (clothes == "robe") {
            // A bathrobe with a deep V and a coloured trim.
            cairo_move_to(cr, r.face.x - r.neckW * 1.3, r.shoulderY + 2);
            cairo_line_to(cr, r.face.x, r.shoulderY - (r.shoulderY - r.bottomY) * 0.7);
            cairo_line_to(cr, r.face.x + r.neckW * 1.3, r.shoulderY + 2);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillAndStroke(cr, {0.98, 0.98, 1, 1}, {0.6, 0.65, 0.8, 1}, 3);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, r.face.x + s * r.neckW * 1.3, r.shoulderY + 2);
                cairo_line_to(cr, r.face.x, r.shoulderY - (r.shoulderY - r.bottomY) * 0.7);
                stroke(cr, cloth, 12);
            }
        } else {
            teeNeckline(cr, r, cloth);
        }
    }
    drawHead(cr, r, p);
}

void limb(cairo_t* cr, Pt a, Pt b, double w0, double w1, Rgba c) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) return;
    const double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, a.x + nx * w0, a.y + ny * w0);
    cairo_line_to(cr, b.x + nx * w1, b.y + ny * w1);
    cairo_arc_negative(cr, b.x, b.y, w1, std::atan2(ny, nx), std::atan2(-ny, -nx));
    cairo_line_to(cr, a.x - nx * w0, a.y - ny * w0);
    cairo_arc_negative(cr, a.x, a.y, w0, std::atan2(-ny, -nx), std::atan2(ny, nx));
    cairo_close_path(cr);
    fillAndStroke(cr, c, shade(c, 0.68), 2.5);
}

void drawFigure(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba skin = r.skin;
    const double cx = r.face.x;
    // Legs and feet.
    for (int s = -1; s <= 1; s += 2) {
        const double hx = cx + s * r.hipW * 0.45;
        limb(cr, {hx, r.hipY}, {cx + s * r.legW * 1.5, r.kneeY}, r.legW * 1.25, r.legW, skin);
        limb(cr, {cx + s * r.legW * 1.5, r.kneeY}, {cx + s * r.legW * 1.6, r.soleY + r.legW * 0.9}, r.legW,
             r.legW * 0.7, skin);
        ellipsePath(cr, cx + s * r.legW * 2.1, r.soleY + r.legW * 0.5, r.legW * 1.3, r.legW * 0.6);
        fillOutlined(cr, skin);
    }
    // Arms hang beside the body down to the hands.
    for (int s = -1; s <= 1; s += 2) {
        const Pt shoulder{cx + s * (r.shoulderW - r.legW * 0.8), r.shoulderY - r.legW * 0.6};
        const Pt elbow{cx + s * (r.shoulderW + r.legW * 0.3), (r.shoulderY + r.handY) / 2};
        const Pt hand{cx + s * r.handDx, r.handY};
        limb(cr, shoulder, elbow, r.legW * 0.8, r.legW * 0.65, skin);
        limb(cr, elbow, hand, r.legW * 0.65, r.legW * 0.55, skin);
        ellipsePath(cr, hand.x, hand.y - r.legW * 0.4, r.legW * 0.75, r.legW * 0.9);
        fillOutlined(cr, skin);
    }
    // Torso with a plain leotard.
    cairo_move_to(cr, cx - r.hipW, r.hipY - r.legW * 0.6);
    cairo_curve_to(cr, cx - r.hipW, r.hipY + (r.waistY - r.hipY) * 0.5, cx - r.waistW,
                   r.waistY - (r.waistY - r.hipY) * 0.2, cx - r.waistW, r.waistY);
    cairo_curve_to(cr, cx - r.waistW, r.waistY + (r.shoulderY - r.waistY) * 0.5, cx - r.shoulderW,
                   r.shoulderY - r.legW, cx - r.shoulderW + r.legW, r.shoulderY);
    cairo_line_to(cr, cx + r.shoulderW - r.legW, r.shoulderY);
    cairo_curve_to(cr, cx + r.shoulderW, r.shoulderY - r.legW, cx + r.waistW,
                   r.waistY + (r.shoulderY - r.waistY) * 0.5, cx + r.waistW, r.waistY);
    cairo_curve_to(cr, cx + r.waistW, r.waistY - (r.waistY - r.hipY) * 0.2, cx + r.hipW,
                   r.hipY + (r.waistY - r.hipY) * 0.5, cx + r.hipW, r.hipY - r.legW * 0.6);
    cairo_curve_to(cr, cx + r.hipW * 0.5, r.hipY - r.legW * 1.6, cx - r.hipW * 0.5, r.hipY - r.legW * 1.6,
                   cx - r.hipW, r.hipY - r.legW * 0.6);
    cairo_close_path(cr);
    fillOutlined(cr, param(p, "cloth", r.cloth), 3);
    // Neck and head.
    cairo_rectangle(cr, cx - r.neckW, r.shoulderY - 6, 2 * r.neckW, r.face.y - r.fry * 0.6 - r.shoulderY + 6);
    fillOutlined(cr, shade(skin, 0.95));
    ellipsePath(cr, cx, r.shoulderY, r.neckW * 1.2, r.neckW * 0.4);
    setColor(cr, shade(skin, 0.95));
    cairo_fill(cr);
    drawHead(cr, r, p);
}

// ---- face parts -------------------------------------------------------------------------

bool sideOnly(const Params& p, bool& left) {
    const std::string s = text(p, "side");
    left = s != "r";
    return !s.empty();
}

void eyeWhite(cairo_t* cr, const Rig& r, const Params& p) {
    bool left = true;
    const bool one = sideOnly(p, left);
    for (int s = 0; s < 2; ++s) {
        if (one && (s == 0) != left) continue;
        const Pt e = r.eye(s == 0);
        almond(cr, e, r.ew + 7, r.eh + 7);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y + r.eh, 0, e.y - r.eh);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.85, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.97, 0.97, 1, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void iris(cairo_t* cr, const Rig& r, const Params& p) {
    bool left = true;
    sideOnly(p, left);
    const Pt e = r.eye(left);
    const Rgba c = param(p, "color", r.iris);
    ellipsePath(cr, e.x, e.y, r.irx, r.iry);
    cairo_pattern_t* g = cairo_pattern_create_radial(e.x, e.y, 0, e.x, e.y, std::max(r.irx, r.iry));
    const Rgba in = shade(c, 1.35), out = shade(c, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0, in.r, in.g, in.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, out.r, out.g, out.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(c, 0.45));
    cairo_set_line_width(cr, std::max(1.5, r.irx * 0.09));
    cairo_stroke(cr);
    ellipsePath(cr, e.x, e.y, r.irx * 0.45, r.iry * 0.45);
    setColor(cr, {0.08, 0.05, 0.08, 1});
    cairo_fill(cr);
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
    const double len = r.eh * (0.45 + 0.12 * (st % 4)),
                 thick = std::max(2.5, r.eh * (0.16 + 0.03 * (st % 3)));
    const int count = 3 + st % 3;
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        const double out = s == 0 ? -1 : 1;
        upperLid(cr, e, r.ew, r.eh);
        stroke(cr, c, thick);
        for (int i = 0; i < count; ++i) {
            const double t = 0.45 + 0.55 * i / std::max(1, count - 1);
            const double x = e.x + out * r.ew * t, y = e.y + r.eh * (1.25 - 1.1 * t * t);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + out * len * (0.3 + t * 0.6), y + len * (1.0 - t * 0.35));
            stroke(cr, c, thick * 0.55);
        }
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
        almond(cr, e, r.ew + 6, r.eh + 6);
        fillAndStroke(cr, shade(r.skin, 0.96), shade(r.skin, 0.7), 2);
        const double out = s == 0 ? -1 : 1;
        cairo_move_to(cr, e.x - r.ew * 1.05, e.y + r.eh * 0.05);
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
        double innerDy = 0, outerDy = 0, arch = r.browThick * 0.7;
        if (mood == "happy") {
            innerDy = r.browThick * 0.6;
            outerDy = r.browThick * 0.4;
            arch = r.browThick * 1.6;
        }
        if (mood == "angry") {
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
        cairo_curve_to(cr, xo + in * r.browLen * 0.3, y + arch + outerDy * 0.5, xi - in * r.browLen * 0.3,
                       y + arch + innerDy * 0.5, xi, y + innerDy);
        stroke(cr, c, r.browThick);
    }
}

void lips(cairo_t* cr, const Rig& r, const Params& p) {
    const std::string mood = text(p, "mood", "normal");
    const Rgba c = param(p, "color", r.lip);
    const double x = r.mouth.x, y = r.mouth.y, w = r.mouthW / 2, h = r.mouthW * 0.2 * pnum(p, "fullness", 1);
    if (mood == "happy") {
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
    const double bend = mood == "angry" ? -1 : 1;
    // Upper lip with its bow, lower lip fuller; the corners turn up or down with the mood.
    const double cy = y - bend * h * 0.25;
    cairo_move_to(cr, x - w, cy + bend * h * 0.5);
    cairo_curve_to(cr, x - w * 0.6, y + h * 0.9, x - w * 0.2, y + h * 1.1, x, y + h * 0.75);
    cairo_curve_to(cr, x + w * 0.2, y + h * 1.1, x + w * 0.6, y + h * 0.9, x + w, cy + bend * h * 0.5);
    cairo_curve_to(cr, x + w * 0.5, y - h * 1.3, x - w * 0.5, y - h * 1.3, x - w, cy + bend * h * 0.5);
    cairo_close_path(cr);
    fillAndStroke(cr, c, shade(c, 0.6), 2);
    cairo_move_to(cr, x - w * 0.95, cy + bend * h * 0.45);
    cairo_curve_to(cr, x - w * 0.4, y + bend * h * 0.05 - h * 0.1, x + w * 0.4, y + bend * h * 0.05 - h * 0.1,
                   x + w * 0.95, cy + bend * h * 0.45);
    stroke(cr, shade(c, 0.55), std::max(1.5, h * 0.15));
    ellipsePath(cr, x - w * 0.25, y - h * 0.6, w * 0.18, h * 0.18);
    setColor(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
}

void blush(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.95, 0.45, 0.55, 0.5});
    for (int s = -1; s <= 1; s += 2)
        softEllipse(cr, r.face.x + s * r.frx * 0.55, r.nose.y - r.fry * 0.04, r.frx * 0.24, r.fry * 0.11, c,
                    0.25);
}

void eyeShadow(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.6, 0.4, 0.8, 0.75});
    for (int s = 0; s < 2; ++s) {
        const Pt e = r.eye(s == 0);
        cairo_move_to(cr, e.x - r.ew * 1.1, e.y + r.eh * 0.1);
        cairo_curve_to(cr, e.x - r.ew * 0.5, e.y + r.eh * 1.4, e.x + r.ew * 0.5, e.y + r.eh * 1.4,
                       e.x + r.ew * 1.15, e.y + r.eh * 0.2);
        cairo_curve_to(cr, e.x + r.ew * 0.6, e.y + r.eh * 2.3, e.x - r.ew * 0.6, e.y + r.eh * 2.3,
                       e.x - r.ew * 1.1, e.y + r.eh * 0.1);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, e.y + r.eh, 0, e.y + r.eh * 2.1);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void star(cairo_t* cr, double x, double y, double rad, int points, double inner) {
    cairo_move_to(cr, x, y + rad);
    for (int k = 1; k < points * 2; ++k) {
        const double a = M_PI / 2 + k * M_PI / points, rr = k % 2 ? rad * inner : rad;
        cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x - s * 1.6, y + s * 0.1, x - s * 0.7, y + s * 1.3, x, y + s * 0.45);
    cairo_curve_to(cr, x + s * 0.7, y + s * 1.3, x + s * 1.6, y + s * 0.1, x, y - s);
    cairo_close_path(cr);
}

void earrings(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.95, 0.8, 0.3, 1});
    const int st = style(p);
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
            cairo_arc(cr, l.x, l.y - u * 1.1, u * 1.1, 0, 2 * M_PI);
            stroke(cr, shade(c, 0.6), u * 0.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, l.x, l.y - u * 1.1, u * 1.1, 0, 2 * M_PI);
            stroke(cr, c, u * 0.3);
            break;
        case 2:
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
                ellipsePath(cr, l.x, l.y - u * 0.75 * i, u * 0.38, u * 0.38);
                fillOutlined(cr, c, 1.2);
            }
            break;
        }
    }
}

// ---- hair -------------------------------------------------------------------------------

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

// ---- clothes and accessories (full figure) ----------------------------------------------

void pattern(cairo_t* cr, const Params& p, Rgba base) {
    const std::string pat = text(p, "pattern");
    const Rgba c2 = param(p, "color2", shade(base, 1.6));
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    if (pat == "stripes") {
        for (double yy = y0; yy < y1; yy += 22) {
            cairo_rectangle(cr, x0, yy, x1 - x0, 9);
        }
        setColor(cr, c2);
        cairo_fill(cr);
    } else if (pat == "dots") {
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

void clipped(cairo_t* cr, const Params& p, Rgba c, double lineW = 3) {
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

void top(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.9, 0.4, 0.5, 1});
    const int st = style(p);
    const double cx = r.face.x, sw = r.shoulderW + 6, bottom = r.hipY + (st % 5 == 4 ? -40 : 20);
    const double sleeve = st % 5 == 1 ? 0 : st % 5 == 2 ? 0.9 : 0.35; // tank, long sleeves, tee
    for (int s = -1; s <= 1; s += 2) {
        if (sleeve <= 0) break;
        const Pt sh{cx + s * (r.shoulderW - r.legW * 0.8), r.shoulderY - r.legW * 0.6};
        const Pt el{cx + s * (r.shoulderW + r.legW * 0.3), (r.shoulderY + r.handY) / 2};
        const Pt end{sh.x + (el.x - sh.x) * std::min(1.0, sleeve * 2),
                     sh.y + (el.y - sh.y) * std::min(1.0, sleeve * 2)};
        limb(cr, sh, end, r.legW * 1.05, r.legW * 0.9, c);
        if (sleeve > 0.5) {
            const Pt hand{cx + s * r.handDx, r.handY + r.legW * 0.6};
            limb(cr, el, hand, r.legW * 0.9, r.legW * 0.75, c);
        }
    }
    cairo_move_to(cr, cx - r.waistW - 14, bottom);
    cairo_curve_to(cr, cx - r.waistW - 6, r.waistY, cx - sw, r.shoulderY - r.legW * 2, cx - sw + r.legW,
                   r.shoulderY + 4);
    cairo_line_to(cr, cx - r.neckW * 1.3, r.shoulderY + 4);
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
            const double t = i / 12.0, a = M_PI * (1 + t);
            ellipsePath(cr, cx + std::cos(a) * w, y + std::sin(a) * drop, 5, 5);
            fillOutlined(cr, {0.98, 0.96, 0.92, 1}, 1.2);
        }
        return;
    }
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, w, drop);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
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
    cairo_rectangle(cr, cx - r.waistW - 8, top - 14, 2 * r.waistW + 16, 16);
    fillOutlined(cr, shade(c, 0.8));
}

void hat(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba c = param(p, "color", {0.9, 0.3, 0.35, 1});
    const int st = style(p);
    const double x = r.face.x, y = r.face.y + r.fry * 0.95, a = r.frx;
    switch (st % 5) {
    case 0: // cap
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
        const double x = r.face.x + s * r.legW * 2.1, y = r.soleY + r.legW * 0.5;
        if (st % 4 == 1) { // boots
            cairo_rectangle(cr, x - s * r.legW * 0.5 - r.legW * 0.95, y, r.legW * 1.9, r.legW * 4.2);
            fillOutlined(cr, c);
        }
        ellipsePath(cr, x, y, r.legW * 1.45, r.legW * (st % 4 == 2 ? 0.55 : 0.8));
        fillOutlined(cr, c);
        if (st % 4 == 2) { // heel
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
    const double x = r.face.x + r.handDx + 4, y = r.handY - r.legW * 2.8;
    const double w = r.legW * (st % 4 == 2 ? 1.8 : 1.5), h = r.legW * (st % 4 == 2 ? 2.2 : 1.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + h * 0.9, w * 0.6, 0, M_PI);
    stroke(cr, shade(c, 0.6), 5);
    if (st % 4 == 3) {
        heart(cr, x, y, w * 0.8);
        fillOutlined(cr, c);
        return;
    }
    roundRectPath(cr, x - w, y - h * 0.6, 2 * w, h * 1.3, 6);
    clipped(cr, p, c);
    if (st % 4 == 1) {
        cairo_rectangle(cr, x - w, y + h * 0.1, 2 * w, h * 0.6);
        fillOutlined(cr, shade(c, 0.85));
    }
    ellipsePath(cr, x, y + h * 0.1, 4, 4);
    fillOutlined(cr, {0.95, 0.8, 0.3, 1}, 1);
}

// ---- spa face layers ----------------------------------------------------------------------

// The face oval grown by `grow`, for masks, dirt and the towel opening.
void faceOval(cairo_t* cr, const Rig& r, double grow) {
    ellipsePath(cr, r.face.x, r.face.y, r.frx + grow, r.fry + grow);
}

unsigned nextRand(unsigned& s) {
    s = s * 1103515245u + 12345u;
    return (s >> 8) & 0xffffff;
}

double frand(unsigned& s) {
    return nextRand(s) / static_cast<double>(0xffffff);
}

void faceMask(cairo_t* cr, const Rig& r, const Params& p) {
    const std::string type = text(p, "mask", "foam");
    const Rgba c = param(p, "color", {1, 1, 1, 0.95});
    faceOval(cr, r, pnum(p, "grow", 6));
    setColor(cr, c);
    cairo_fill(cr);
    unsigned seed = 11;
    cairo_save(cr);
    faceOval(cr, r, pnum(p, "grow", 6));
    cairo_clip(cr);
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
            ellipsePath(cr, x, y, rad * 1.6, rad * 0.5);
            setColor(cr, withAlpha(shade(c, 1.25), 0.5));
            cairo_fill(cr);
        } else {
            softEllipse(cr, x, y, rad, rad, withAlpha(shade(c, 1.4), 0.5));
        }
    }
    cairo_restore(cr);
}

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
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_clip(cr);
    ellipsePath(cr, r.face.x + 6.5, r.face.y + 45, r.frx + 58, r.fry);
    setColor(cr, c);
    cairo_fill(cr);
    for (int i = -4; i <= 4; ++i) { // folds
        cairo_move_to(cr, r.face.x + i * 40, o.y + open - 5);
        cairo_curve_to(cr, r.face.x + i * 46, o.y + open + 40, r.face.x + i * 30, r.face.y + r.fry,
                       r.face.x + i * 20, r.face.y + r.fry + 40);
        stroke(cr, withAlpha(shade(c, 0.8), 0.8), 3);
    }
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_rectangle(cr, r.face.x - r.frx - 80, o.y, 2 * r.frx + 160, 400);
    cairo_clip(cr);
    ellipsePath(cr, o.x, o.y, r.frx + 30, open);
    stroke(cr, shade(c, 0.7), 8);
    ellipsePath(cr, r.face.x + 6.5, r.face.y + 45, r.frx + 58, r.fry);
    stroke(cr, shade(c, 0.7), 4);
    cairo_restore(cr);
}

const std::map<std::string, Fn>& itemTable() {
    static const std::map<std::string, Fn> table = {
        {"eyewhite", eyeWhite}, {"iris", iris},           {"lashes", lashes},  {"closedeyes", closedEyes},
        {"openlids", openLids}, {"brows", brows},         {"lips", lips},      {"blush", blush},
        {"shadow", eyeShadow},  {"earrings", earrings},   {"hair", hairPiece}, {"top", top},
        {"necklace", necklace}, {"skirt", skirt},         {"hat", hat},        {"shoes", shoes},
        {"bag", bag},           {"bustcloth", bustCloth}, {"mask", faceMask},  {"dirt", faceDirt},
        {"towel", towelWrap},
    };
    return table;
}

// Sets up the design space of the rig so that the picture's centre is `at` and the sprite,
// once the game scales it by `scale`, lands where the rig says.
bool placeOnRig(DrawContext& dc, const Rig&, std::string* error) {
    const auto at = numbers(dc.entry.params, "at");
    if (at.size() != 2) {
        if (error) *error = "needs at=x,y (where the picture's centre is placed)";
        return false;
    }
    const auto sc = numbers(dc.entry.params, "scale", {1, 1});
    const double sx = sc.empty() ? 1 : sc[0], sy = sc.size() > 1 ? sc[1] : sx;
    cairo_translate(dc.cr, dc.width / 2.0, dc.height / 2.0);
    cairo_scale(dc.cr, 1 / sx, -1 / sy);
    cairo_translate(dc.cr, -at[0], -at[1]);
    return true;
}

// Draws `draw` fitted into a thumbnail tile: recorded first, measured, then replayed.
template <typename Draw> void drawInTile(DrawContext& dc, Draw draw) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    cairo_scale(rc, 1, -1);
    draw(rc);
    cairo_destroy(rc);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &w, &h);
    const Rgba tile = dc.col("tile", {0.99, 0.9, 0.95, 1});
    roundRectPath(dc.cr, 3, 3, dc.width - 6, dc.height - 6, std::min(dc.width, dc.height) * 0.14);
    setColor(dc.cr, tile);
    cairo_fill_preserve(dc.cr);
    setColor(dc.cr, shade(tile, 0.6));
    cairo_set_line_width(dc.cr, 3);
    cairo_stroke(dc.cr);
    const std::string label = dc.str("label");
    const double band = label.empty() ? 0 : 24;
    const double bx = 10, by = 10, bw = dc.width - 20, bh = dc.height - 20 - band;
    if (w > 0 && h > 0) {
        const double s = std::min(bw / w, bh / h);
        cairo_save(dc.cr);
        cairo_translate(dc.cr, bx + bw / 2, by + bh / 2);
        cairo_scale(dc.cr, s, s);
        cairo_translate(dc.cr, -(x0 + w / 2), -(y0 + h / 2));
        cairo_set_source_surface(dc.cr, rec, 0, 0);
        cairo_paint(dc.cr);
        cairo_restore(dc.cr);
    }
    cairo_surface_destroy(rec);
    if (!label.empty()) drawLabel(dc, label, dc.height - band - 6, band);
}

bool rigFor(DrawContext& dc, Rig& rig, std::string* error) {
    const std::string name = dc.str("rig");
    if (name.empty()) {
        if (error) *error = "needs rig=NAME";
        return false;
    }
    return parseRig(dc.manifest, name, rig, error);
}

} // namespace

bool parseRig(const Manifest& manifest, const std::string& name, Rig& rig, std::string* error) {
    const auto it = manifest.rigs.find(name);
    if (it == manifest.rigs.end()) {
        if (error) *error = "unknown rig '" + name + "'";
        return false;
    }
    const Params& p = it->second.params;
    const auto face = numbers(p, "face"), eyes = numbers(p, "eyes");
    if (face.size() != 4 || eyes.size() != 4) {
        if (error) *error = "rig '" + name + "' needs face=cx,cy,rx,ry and eyes=lx,ly,rx,ry";
        return false;
    }
    rig.face = {face[0], face[1]};
    rig.frx = face[2];
    rig.fry = face[3];
    rig.eyeL = {eyes[0], eyes[1]};
    rig.eyeR = {eyes[2], eyes[3]};
    auto pair = [&](const char* key, double& a, double& b) {
        const auto v = numbers(p, key);
        if (v.size() >= 2) {
            a = v[0];
            b = v[1];
        }
    };
    pair("eye", rig.ew, rig.eh);
    pair("iris", rig.irx, rig.iry);
    const auto brow = numbers(p, "brow");
    if (brow.size() == 3) {
        rig.browDy = brow[0];
        rig.browLen = brow[1];
        rig.browThick = brow[2];
    }
    rig.nose = {rig.face.x, rig.face.y - rig.fry * 0.27};
    pair("nose", rig.nose.x, rig.nose.y);
    const auto mouth = numbers(p, "mouth");
    rig.mouth = {rig.face.x, rig.face.y - rig.fry * 0.6};
    if (mouth.size() == 3) {
        rig.mouth = {mouth[0], mouth[1]};
        rig.mouthW = mouth[2];
    }
    pair("neck", rig.neckW, rig.neckBottom);
    pair("shoulders", rig.shoulderW, rig.shoulderY);
    rig.bottomY = number(p, "bottom", rig.bottomY);
    const auto torso = numbers(p, "torso"); // waistY, waistW, hipY, hipW
    if (torso.size() == 4) {
        rig.waistY = torso[0];
        rig.waistW = torso[1];
        rig.hipY = torso[2];
        rig.hipW = torso[3];
    }
    const auto legs = numbers(p, "legs"); // kneeY, soleY, legW
    if (legs.size() == 3) {
        rig.kneeY = legs[0];
        rig.soleY = legs[1];
        rig.legW = legs[2];
    }
    pair("hands", rig.handY, rig.handDx);
    rig.skin = parseColor(text(p, "skin"), rig.skin);
    rig.lip = parseColor(text(p, "lip"), rig.lip);
    rig.hair = parseColor(text(p, "hair"), rig.hair);
    rig.iris = parseColor(text(p, "iriscolor"), rig.iris);
    rig.cloth = parseColor(text(p, "cloth"), rig.cloth);
    return true;
}

bool drawGirl(DrawContext& dc, std::string* error) {
    Rig rig;
    if (!rigFor(dc, rig, error) || !placeOnRig(dc, rig, error)) return false;
    if (dc.str("body") == "full")
        drawFigure(dc.cr, rig, dc.entry.params);
    else
        drawBust(dc.cr, rig, dc.entry.params);
    return true;
}

bool drawItem(DrawContext& dc, std::string* error) {
    Rig rig;
    if (!rigFor(dc, rig, error)) return false;
    const auto& table = itemTable();
    const auto it = table.find(dc.str("type"));
    if (it == table.end()) {
        if (error) *error = "unknown item type '" + dc.str("type") + "'";
        return false;
    }
    const Fn fn = it->second;
    if (dc.str("frame") == "tile") {
        drawInTile(dc, [&](cairo_t* cr) {
            if (dc.str("ghost") == "1" && dc.str("type") != "hair") {
                Params face = dc.entry.params;
                face["brows"] = "1";
                drawHead(cr, rig, face);
            }
            fn(cr, rig, dc.entry.params);
        });
        return true;
    }
    if (!placeOnRig(dc, rig, error)) return false;
    fn(dc.cr, rig, dc.entry.params);
    return true;
}

// A lock of hair: a tapered strip rooted 5% above the picture's foot, pointing up.
bool drawStrand(DrawContext& dc, std::string* error) {
    const std::string st = dc.str("style", "straight");
    const int frame = static_cast<int>(dc.num("frame", 1));
    double amp = 0, waves = 0;
    if (st == "curl") {
        amp = dc.width * 0.3;
        waves = 4.5;
    } else if (st == "softcurl") {
        amp = dc.width * 0.2;
        waves = 2.2;
    } else if (st != "straight") {
        if (error) *error = "strand style must be straight, curl or softcurl";
        return false;
    }
    const double w = dc.width, h = dc.height, root = h * 0.95, tip = 3;
    const double halfMax = w * (amp > 0 ? 0.17 : 0.28);
    const double phase = frame == 2 ? M_PI / 2 : 0, bend = frame == 2 ? w * 0.12 : 0;
    const int n = 80;
    std::vector<Pt> left, right, centre;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n; // 0 root .. 1 tip
        const double y = root + (tip - root) * t;
        const double x =
            w / 2 + amp * std::sin(t * waves * 2 * M_PI + phase) * std::min(1.0, t * 4) + bend * t * t;
        const double half = halfMax * std::min(1.0, 0.55 + t * 3) * (1 - t * 0.92);
        centre.push_back({x, y});
        left.push_back({x - half, y});
        right.push_back({x + half, y});
    }
    cairo_t* cr = dc.cr;
    cairo_move_to(cr, left[0].x, left[0].y + halfMax * 0.5);
    for (const Pt& q : left)
        cairo_line_to(cr, q.x, q.y);
    for (auto q = right.rbegin(); q != right.rend(); ++q)
        cairo_line_to(cr, q->x, q->y);
    cairo_line_to(cr, right[0].x, right[0].y + halfMax * 0.5);
    cairo_close_path(cr);
    // Near white, so that the game's tint gives the colour; darker rims give it shape.
    fillAndStroke(cr, {0.97, 0.96, 0.95, 1}, {0.55, 0.52, 0.5, 1}, 1.6);
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, centre[2].x + k * halfMax * 0.3, centre[2].y);
        for (int i = 3; i < n - 4; ++i)
            cairo_line_to(cr, centre[i].x + k * halfMax * 0.3 * (1 - static_cast<double>(i) / n),
                          centre[i].y);
        stroke(cr, {0.78, 0.75, 0.72, 0.9}, 1.3);
    }
    cairo_move_to(cr, centre[4].x - halfMax * 0.05, centre[4].y);
    for (int i = 5; i < n / 2; ++i)
        cairo_line_to(cr, centre[i].x - halfMax * 0.05, centre[i].y);
    stroke(cr, {1, 1, 1, 1}, 2);
    return true;
}

// ---- the title character's skeleton page --------------------------------------------------

namespace {

struct Region {
    std::string name;
    double x = 0, y = 0, w = 0, h = 0;
};

std::vector<Region> readAtlasRegions(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return {};
    }
    std::vector<Region> regions;
    std::string line;
    bool inPage = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            inPage = false;
            continue;
        }
        if (!inPage) { // the page's file name opens a page block
            inPage = true;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            regions.push_back({line, 0, 0, 0, 0});
            continue;
        }
        auto key = line.substr(0, colon);
        key.erase(0, key.find_first_not_of(' '));
        const auto values = parseNumbers([&] {
            std::string v = line.substr(colon + 1);
            v.erase(std::remove(v.begin(), v.end(), ' '), v.end());
            return v;
        }());
        if (regions.empty()) continue;
        if (key == "xy" && values.size() == 2) {
            regions.back().x = values[0];
            regions.back().y = values[1];
        }
        if (key == "size" && values.size() == 2) {
            regions.back().w = values[0];
            regions.back().h = values[1];
        }
    }
    return regions;
}

} // namespace

bool drawAtlasPage(DrawContext& dc, std::string* error) {
    const std::string file = dc.str("file");
    const auto regions = readAtlasRegions(dc.manifest.directory + "/" + file, error);
    if (regions.empty()) {
        if (error && error->empty()) *error = file + " has no regions";
        return false;
    }
    Rig rig;
    if (!parseRig(dc.manifest, dc.str("rig"), rig, error)) return false;
    // Each region is a rectangle of the rig's design space, named in the atlas by what it
    // holds; `parts` in the manifest says where each one's centre lies on the rig.
    for (const Region& region : regions) {
        const auto at = numbers(dc.entry.params, region.name);
        if (at.size() != 2) {
            if (error)
                *error =
                    "no place given for atlas region '" + region.name + "' (add " + region.name + "=x,y)";
            return false;
        }
        cairo_t* cr = dc.cr;
        cairo_save(cr);
        cairo_rectangle(cr, region.x, region.y, region.w, region.h);
        cairo_clip(cr);
        cairo_translate(cr, region.x + region.w / 2, region.y + region.h / 2);
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, -at[0], -at[1]);
        Params p = dc.entry.params;
        const std::string& n = region.name;
        if (n == "hair_back") {
            p["style"] = "0";
            hairPiece(cr, rig, p);
        } else if (n == "head") {
            p["brows"] = "1";
            p["mouth"] = "1";
            drawHead(cr, rig, p);
            eyeWhite(cr, rig, p);
            p["side"] = "l";
            iris(cr, rig, p);
            p["side"] = "r";
            iris(cr, rig, p);
            lashes(cr, rig, p);
            p["style"] = "6";
            hairPiece(cr, rig, p);
        } else if (n == "torso") {
            cairo_rectangle(cr, rig.face.x - rig.neckW, rig.shoulderY - 6, 2 * rig.neckW,
                            rig.face.y - rig.fry * 0.6 - rig.shoulderY + 6);
            fillOutlined(cr, shade(rig.skin, 0.95));
            p["style"] = "0";
            p["color"] = "#ff7fae";
            p["pattern"] = "heart";
            top(cr, rig, p);
        } else if (n == "arm_l" || n == "arm_r") {
            const double s = n == "arm_l" ? -1 : 1;
            const Pt shoulder{rig.face.x + s * (rig.shoulderW - rig.legW * 0.8),
                              rig.shoulderY - rig.legW * 0.6};
            const Pt elbow{rig.face.x + s * (rig.shoulderW + rig.legW * 0.3),
                           (rig.shoulderY + rig.handY) / 2};
            const Pt hand{rig.face.x + s * rig.handDx, rig.handY};
            limb(cr, shoulder, elbow, rig.legW * 0.8, rig.legW * 0.65, rig.skin);
            limb(cr, elbow, hand, rig.legW * 0.65, rig.legW * 0.55, rig.skin);
            ellipsePath(cr, hand.x, hand.y - rig.legW * 0.4, rig.legW * 0.75, rig.legW * 0.9);
            fillOutlined(cr, rig.skin);
            limb(cr, shoulder,
                 {shoulder.x + (elbow.x - shoulder.x) * 0.6, shoulder.y + (elbow.y - shoulder.y) * 0.6},
                 rig.legW * 1.05, rig.legW * 0.9, parseColor("#ff7fae"));
        } else if (n == "legs") {
            Params q = p;
            for (int s = -1; s <= 1; s += 2) {
                const double hx = rig.face.x + s * rig.hipW * 0.45;
                limb(cr, {hx, rig.hipY}, {rig.face.x + s * rig.legW * 1.5, rig.kneeY}, rig.legW * 1.25,
                     rig.legW, rig.skin);
                limb(cr, {rig.face.x + s * rig.legW * 1.5, rig.kneeY},
                     {rig.face.x + s * rig.legW * 1.6, rig.soleY + rig.legW * 0.9}, rig.legW, rig.legW * 0.7,
                     rig.skin);
            }
            q["style"] = "3";
            q["color"] = "#e0406a";
            shoes(cr, rig, q);
        } else if (n == "skirt") {
            p["style"] = "1";
            p["color"] = "#6a5acd";
            skirt(cr, rig, p);
        } else {
            cairo_restore(cr);
            if (error) *error = "no drawing for atlas region '" + n + "'";
            return false;
        }
        cairo_restore(cr);
    }
    return true;
}

} // namespace assetgen
