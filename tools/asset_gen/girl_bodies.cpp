// Bodies: the bust and the full figure, each with the head and its eye holes.

#include "girl_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen::girl {

namespace {

// Paints the two bodies, a bust and a full figure, from back to front in rig coordinates where y
// grows upwards. Both finish with drawHead, which cuts the eye openings through whatever has been
// painted so far, so nothing that belongs behind the face may be added after it. The torso outline
// here only leaves a path: teeNeckline fills the path its caller has just built, then builds the
// same outline again as a clip. limb draws the arms and legs, and sleeves elsewhere use it too.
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

// A tee over the shoulders with a round neckline where the skin shows.
void teeNeckline(cairo_t* cr, const Rig& r, Rgba cloth) {
    // Consumes the torso path the caller left as the current path; called without one, there is no
    // shirt to fill.
    fillAndStroke(cr, cloth, shade(cloth, 0.6), 3);
    cairo_save(cr);
    // The numbers must equal those the callers pass for the tee, or the neckline would be cut
    // along a different edge from the cloth.
    torsoShape(cr, r.face.x, r.shoulderY - 8, r.bottomY, r.shoulderW * 0.99, r.shoulderW * 1.03,
               r.shoulderW * 0.42);
    cairo_clip(cr);
    // The ellipse reaches above the shirt's top edge and the clip trims it there. With neckW 50 it
    // spans from 46 below shoulderY to 34 above, and only the part below shoulderY - 8 remains as
    // the neckline.
    ellipsePath(cr, r.face.x, r.shoulderY - 6, r.neckW * 1.45, r.neckW * 0.8);
    fillAndStroke(cr, shade(r.skin, 0.97), shade(cloth, 0.6), 3);
    cairo_restore(cr);
}

} // namespace

// Draws ears, face, cheeks, nose and the optional brows and mouth, then opens the eyes last. The
// holes go through to transparency, so the whites and irises can be separate pictures placed
// behind.
void drawHead(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba skin = r.skin, line = shade(r.skin, 0.68);
    // Ears.
    for (int s = -1; s <= 1; s += 2) {
        // Ears go under the face. Each spans 0.82 to 1.10 of the face's half width, so about a
        // tenth shows beyond the cheek.
        ellipsePath(cr, r.face.x + s * r.frx * 0.96, r.eyeL.y - r.fry * 0.1, r.frx * 0.14, r.fry * 0.2);
        fillAndStroke(cr, skin, line, 2.5);
        ellipsePath(cr, r.face.x + s * r.frx * 0.98, r.eyeL.y - r.fry * 0.1, r.frx * 0.06, r.fry * 0.11);
        setColor(cr, shade(skin, 0.9));
        cairo_fill(cr);
    }
    // Face: an egg, narrower towards the chin.
    const double x = r.face.x, y = r.face.y, a = r.frx, b = r.fry;
    // Starts at the widest level, slightly above the centre. The handles are 0.55 of the half
    // width at the chin side and 0.45 at the crown, with different heights above and below, which
    // gives the egg its uneven ends.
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
    // Brows and mouth appear only when asked for with "1", which leaves a plain face for separate
    // brow and lip pictures.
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
        // Two curves between the same corners make a crescent smile. With mouthW 80 the lower one
        // dips to 12.5 below mouth.y and the upper one to 3.5, so the lips are 9 thick in the
        // middle.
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
        // The dark almond is 2 units larger than the hole cut next, and what survives around the
        // hole is the lid line.
        almond(cr, e, r.ew + 2, r.eh + 2);
        setColor(cr, shade(skin, 0.5));
        cairo_fill(cr);
        cairo_save(cr);
        // DEST_OUT (not CLEAR) keeps the operation bounded, so it also records for thumbnails.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        almond(cr, e, r.ew, r.eh);
        // Only the alpha counts here: DEST_OUT removes the picture in proportion to it, so 1
        // clears the opening fully.
        setColor(cr, {0, 0, 0, 1});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The clothes under a head-only body: shoulders in a tee.
void bustCloth(cairo_t* cr, const Rig& r, const Params& p) {
    // Same outline as the tee in drawBust, so this picture sits correctly over a body drawn with
    // body=head. The colour is read from "color" here, but from "cloth" in drawBust.
    torsoShape(cr, r.face.x, r.shoulderY - 8, r.bottomY, r.shoulderW * 0.99, r.shoulderW * 1.03,
               r.shoulderW * 0.42);
    teeNeckline(cr, r, param(p, "color", r.cloth));
}

// With body=head only the neck and head are drawn, and "clothes" is ignored. Otherwise bare
// shoulders come first and a robe or tee goes over them; any other clothes value leaves the skin
// showing.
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
            // The V's tip lies 70% of the way from the shoulders to the bottom edge: with
            // shoulderY 300 and bottomY 0 it is at 90.
            cairo_line_to(cr, r.face.x, r.shoulderY - (r.shoulderY - r.bottomY) * 0.7);
            cairo_line_to(cr, r.face.x + r.neckW * 1.3, r.shoulderY + 2);
            cairo_close_path(cr);
            // The V is a second outline inside the torso path, and the even-odd rule turns it into
            // an opening. The winding rule is put back right after, because the rule would
            // otherwise carry over to later fills.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillAndStroke(cr, {0.98, 0.98, 1, 1}, {0.6, 0.65, 0.8, 1}, 3);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, r.face.x + s * r.neckW * 1.3, r.shoulderY + 2);
                cairo_line_to(cr, r.face.x, r.shoulderY - (r.shoulderY - r.bottomY) * 0.7);
                // The robe itself is a fixed white; the cloth colour shows only in this trim.
                stroke(cr, cloth, 12);
            }
        } else {
            teeNeckline(cr, r, cloth);
        }
    }
    drawHead(cr, r, p);
}

// Draws a tapered limb with round ends, w0 and w1 being the half widths at a and b. Neighbouring
// segments join smoothly when they share a point and the half width there.
void limb(cairo_t* cr, Pt a, Pt b, double w0, double w1, Rgba c) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Coinciding ends have no direction to divide by, so nothing is drawn at all.
    if (len <= 0) return;
    const double nx = -dy / len, ny = dx / len;
    cairo_move_to(cr, a.x + nx * w0, a.y + ny * w0);
    cairo_line_to(cr, b.x + nx * w1, b.y + ny * w1);
    // The sweep runs from one side to the other around the outside of b. For a limb pointing along
    // +x it goes from 90 degrees through 0 to -90; the second arc does the same behind a.
    cairo_arc_negative(cr, b.x, b.y, w1, std::atan2(ny, nx), std::atan2(-ny, -nx));
    cairo_line_to(cr, a.x - nx * w0, a.y - ny * w0);
    cairo_arc_negative(cr, a.x, a.y, w0, std::atan2(-ny, -nx), std::atan2(ny, nx));
    cairo_close_path(cr);
    fillAndStroke(cr, c, shade(c, 0.68), 2.5);
}

// The order hides the joints: the torso covers the tops of the legs and arms, and the head covers
// the top of the neck. The clothes routines repeat these joint positions, so a change here has to
// be made there too.
void drawFigure(cairo_t* cr, const Rig& r, const Params& p) {
    const Rgba skin = r.skin;
    const double cx = r.face.x;
    // Legs and feet.
    for (int s = -1; s <= 1; s += 2) {
        const double hx = cx + s * r.hipW * 0.45;
        limb(cr, {hx, r.hipY}, {cx + s * r.legW * 1.5, r.kneeY}, r.legW * 1.25, r.legW, skin);
        // The shin starts with the thigh's end width, and its rounded ankle ends inside the foot
        // ellipse drawn next.
        limb(cr, {cx + s * r.legW * 1.5, r.kneeY}, {cx + s * r.legW * 1.6, r.soleY + r.legW * 0.9}, r.legW,
             r.legW * 0.7, skin);
        ellipsePath(cr, cx + s * r.legW * 2.1, r.soleY + r.legW * 0.5, r.legW * 1.3, r.legW * 0.6);
        fillOutlined(cr, skin);
    }
    // Arms hang beside the body down to the hands.
    for (int s = -1; s <= 1; s += 2) {
        // Set in by the limb's own half width of 0.8 legW, so the arm's outer edge stays near
        // shoulderW.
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
    // Covers the outline at the foot of the neck, so skin runs into the chest without a line.
    ellipsePath(cr, cx, r.shoulderY, r.neckW * 1.2, r.neckW * 0.4);
    setColor(cr, shade(skin, 0.95));
    cairo_fill(cr);
    drawHead(cr, r, p);
}

} // namespace assetgen::girl
