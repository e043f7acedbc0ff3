#pragma once

#include <cstdint>

namespace engine {

// A point or a vector in some node's space, in design units.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    // Component-wise arithmetic, as for vectors.
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(Point o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Point&) const = default;

    // Euclidean length, as a vector from the origin.
    float length() const;
    // Euclidean distance to `other`.
    float distance(Point other) const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    // The edges and the middle on each axis.
    float minX() const { return origin.x; }
    float midX() const { return origin.x + size.width / 2; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float midY() const { return origin.y + size.height / 2; }
    float maxY() const { return origin.y + size.height; }

    // True when `p` lies inside or on the edge.
    bool containsPoint(Point p) const;
    // True when the two rectangles overlap or touch.
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;
};

// An RGB tint; 255 in every channel leaves a texture as it is.
struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Rgb&) const = default;
};

// An RGBA colour with straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

// 2D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Leaves every point where it is.
    static constexpr Affine identity() { return {}; }
    // Moves points by (x, y); scales them about the origin.
    static Affine translation(float x, float y);
    static Affine scaling(float sx, float sy);
    // Clockwise rotation by `degrees` (y up), as nodes rotate.
    static Affine rotationClockwise(float degrees);

    // Where the transform takes `p`.
    Point apply(Point p) const;
    // The box that holds `r` after the transform.
    Rect apply(const Rect& r) const;
    // this * other: applies `other` first, then this.
    Affine operator*(const Affine& other) const;
    // Determinant zero (a zero scale somewhere) means the transform cannot be inverted.
    bool isInvertible() const;
    // The inverse; only meaningful when isInvertible().
    Affine inverted() const;
    constexpr bool operator==(const Affine&) const = default;
};

} // namespace engine
