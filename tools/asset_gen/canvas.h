#pragma once

// Small drawing toolkit over cairo shared by every kind of placeholder picture.

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rgb", "#rrggbb" or "#rrggbbaa"; `fallback` for anything else.
Rgba parseColor(const std::string& text, Rgba fallback = {0.5, 0.5, 0.5, 1});
// f < 1 darkens towards black, f > 1 lightens towards white (2 = white).
Rgba shade(Rgba c, double f);
Rgba withAlpha(Rgba c, double a);
Rgba mix(Rgba a, Rgba b, double t);

void setColor(cairo_t* cr, Rgba c);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path and strokes it with `line` (width in user units; 0 = no stroke).
void fillAndStroke(cairo_t* cr, Rgba fill, Rgba line, double width);
// A radial fade from `c` in the middle to transparent at the rim.
void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c, double hardness = 0.35);
// A vertical gradient fill of the rectangle.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom);
// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1 and keeps
// the path, so that a rim can be stroked along it.
void gradientFillPreserve(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);

struct TextStyle {
    Rgba color{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 0.85};
    double outlineWidth = 0; // in pixels; 0 = none
    bool bold = true;
};
// Draws `text` centred on (cx, cy) in device pixels, as large as fits in maxW x maxH, shaped by
// Pango in the label fonts. A character that none of them has is drawn as a box and recorded
// as this thread's text fault (see takeTextFault).
void fitText(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH,
             const TextStyle& style);
// The text fault fitText recorded on this thread since the last call (empty when none), cleared.
std::string takeTextFault();

struct LabelFont {
    std::string family;
    std::string package; // the Debian package that installs it
};
// The fonts labels are set in, in the order Pango tries them.
const std::vector<LabelFont>& labelFonts();
// A line naming the first label font that is not installed, or empty when all are.
std::string missingLabelFont();

// Blurs the whole surface (three box passes, roughly gaussian) by `radius` pixels.
void blurSurface(cairo_surface_t* surface, int radius);

} // namespace assetgen
