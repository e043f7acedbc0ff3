#pragma once

// What the sections of the character drawing share (girl.cpp and the girl_*.cpp files): the
// small drawing helpers, and each section's drawings that the item table and the skeleton page
// call. Everything is drawn in the rig's design space.

#include "draw.h"
#include "rig.h"

#include <string>

namespace assetgen::girl {

using Fn = void (*)(cairo_t*, const Rig&, const Params&);

inline Rgba param(const Params& p, const std::string& key, Rgba fallback) {
    return parseColor(text(p, key), fallback);
}

inline double pnum(const Params& p, const std::string& key, double fallback) {
    return number(p, key, fallback);
}

inline int style(const Params& p) {
    return static_cast<int>(number(p, "style", 0));
}

inline void stroke(cairo_t* cr, Rgba c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

inline void fillOutlined(cairo_t* cr, Rgba c, double w = 2.5) {
    fillAndStroke(cr, c, shade(c, 0.62), w);
}

// The almond outline of an eye opening, grown by (gx, gy).
inline void almond(cairo_t* cr, Pt e, double ew, double eh) {
    cairo_move_to(cr, e.x - ew, e.y);
    cairo_curve_to(cr, e.x - ew * 0.5, e.y + eh * 1.36, e.x + ew * 0.5, e.y + eh * 1.36, e.x + ew, e.y);
    cairo_curve_to(cr, e.x + ew * 0.5, e.y - eh * 1.3, e.x - ew * 0.5, e.y - eh * 1.3, e.x - ew, e.y);
    cairo_close_path(cr);
}

inline void upperLid(cairo_t* cr, Pt e, double ew, double eh) {
    cairo_move_to(cr, e.x - ew * 1.05, e.y - eh * 0.05);
    cairo_curve_to(cr, e.x - ew * 0.5, e.y + eh * 1.38, e.x + ew * 0.5, e.y + eh * 1.38, e.x + ew * 1.08,
                   e.y + eh * 0.1);
}

// Bodies (girl_bodies.cpp).
void drawHead(cairo_t* cr, const Rig& r, const Params& p);
void bustCloth(cairo_t* cr, const Rig& r, const Params& p);
void drawBust(cairo_t* cr, const Rig& r, const Params& p);
void drawFigure(cairo_t* cr, const Rig& r, const Params& p);
void limb(cairo_t* cr, Pt a, Pt b, double w0, double w1, Rgba c);

// Face parts and make-up (girl_face.cpp).
void eyeWhite(cairo_t* cr, const Rig& r, const Params& p);
void iris(cairo_t* cr, const Rig& r, const Params& p);
void lashes(cairo_t* cr, const Rig& r, const Params& p);
void closedEyes(cairo_t* cr, const Rig& r, const Params& p);
void openLids(cairo_t* cr, const Rig& r, const Params& p);
void brows(cairo_t* cr, const Rig& r, const Params& p);
void lips(cairo_t* cr, const Rig& r, const Params& p);
void blush(cairo_t* cr, const Rig& r, const Params& p);
void eyeShadow(cairo_t* cr, const Rig& r, const Params& p);
void earrings(cairo_t* cr, const Rig& r, const Params& p);
void star(cairo_t* cr, double x, double y, double rad, int points, double inner);
void heart(cairo_t* cr, double x, double y, double s);

// Hair (girl_hair.cpp).
void hairPiece(cairo_t* cr, const Rig& r, const Params& p);

// Clothes and accessories of the full figure (girl_clothes.cpp).
void top(cairo_t* cr, const Rig& r, const Params& p);
void necklace(cairo_t* cr, const Rig& r, const Params& p);
void skirt(cairo_t* cr, const Rig& r, const Params& p);
void hat(cairo_t* cr, const Rig& r, const Params& p);
void shoes(cairo_t* cr, const Rig& r, const Params& p);
void bag(cairo_t* cr, const Rig& r, const Params& p);

// Spa face layers (girl_spa.cpp).
void faceMask(cairo_t* cr, const Rig& r, const Params& p);
void faceDirt(cairo_t* cr, const Rig& r, const Params& p);
void towelWrap(cairo_t* cr, const Rig& r, const Params& p);

} // namespace assetgen::girl
