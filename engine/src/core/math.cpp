/*
 * Does the geometry behind layout and hit tests: points, axis-aligned boxes and 2D affine
 * transforms. A product of two transforms applies its right-hand factor first, which is the order
 * Node relies on when it chains a node with its parents.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Point::length() const {
    return std::hypot(x, y);
}

float Point::distance(Point other) const {
    return (*this - other).length();
}

bool Rect::containsPoint(Point p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// Boxes that merely touch along an edge count as intersecting, just as containsPoint() counts the
// edges as inside.
bool Rect::intersectsRect(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect Rect::unionWithRect(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Affine Affine::translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

Affine Affine::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Affine Affine::rotationClockwise(float degrees) {
    // Exact values at the quarter turns keep rotated layouts free of rounding noise.
    double turns = std::fmod(static_cast<double>(degrees), 360.0);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270, which then
    // meets an exact case below.
    if (turns < 0) turns += 360.0;
    float s, c;
    if (turns == 0.0) {
        s = 0;
        c = 1;
    } else if (turns == 90.0) {
        s = 1;
        c = 0;
    } else if (turns == 180.0) {
        s = 0;
        c = -1;
    } else if (turns == 270.0) {
        s = -1;
        c = 0;
    } else {
        double r = turns * std::numbers::pi / 180.0;
        s = static_cast<float>(std::sin(r));
        c = static_cast<float>(std::cos(r));
    }
    // Clockwise with y up: (x, y) -> (x cos + y sin, -x sin + y cos).
    return {c, -s, s, c, 0, 0};
}

Point Affine::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

// Maps all four corners and takes the box around them, since a turned box is no longer aligned to
// the axes. A 2x1 box at the origin turned 90 degrees clockwise spans x from 0 to 1 and y from -2
// to 0.
Rect Affine::apply(const Rect& r) const {
    Point p[4] = {apply(r.origin), apply(Point(r.maxX(), r.minY())), apply(Point(r.minX(), r.maxY())),
                  apply(Point(r.maxX(), r.maxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine::isInvertible() const {
    float det = a * d - b * c;
    // A determinant that overflowed or is NaN is refused like zero.
    return std::isfinite(det) && det != 0.0f;
}

// Call it only when isInvertible() holds; a zero determinant gives infinities or NaN here.
Affine Affine::inverted() const {
    float det = a * d - b * c;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace engine
