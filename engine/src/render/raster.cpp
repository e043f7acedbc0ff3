#include "raster.h"

#include <array>
#include <cmath>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/Image.h"

namespace engine::raster {

namespace {

constexpr Pixel kLanes = 0x00FF00FFu;

// Small vectors (clang and GCC extensions), lowered to SSE2 or NEON.
using U8x4 = std::uint8_t __attribute__((vector_size(4)));
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U16x4 = std::uint16_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));

// Every channel times f / 255, correctly rounded (two channels per multiply).
inline Pixel mulPixel(Pixel p, std::uint32_t f) {
    std::uint32_t rb = (p & kLanes) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t ag = ((p >> 8) & kLanes) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
    return rb | ag;
}

// Per-channel saturating sum.
inline Pixel addSaturated(Pixel s, Pixel d) {
    std::uint32_t rb = (s & kLanes) + (d & kLanes);
    std::uint32_t ag = ((s >> 8) & kLanes) + ((d >> 8) & kLanes);
    rb = (rb | (0x01000100u - ((rb >> 8) & 0x00010001u))) & kLanes;
    ag = (ag | (0x01000100u - ((ag >> 8) & 0x00010001u))) & kLanes;
    return rb | ag << 8;
}

inline std::uint32_t channel(Pixel p, int i) {
    return (p >> (8 * i)) & 0xFFu;
}

// ---- Blending --------------------------------------------------------------------------

enum class BlendKind { Nothing, Over, Add, Erase, Copy, Generic };

// NOTE: sources are premultiplied, so a source factor of SrcAlpha (what straight-alpha code
// asks for to get "over") would apply alpha twice; it is taken as One.
BlendKind classify(BlendFunc f, ColorMask mask) {
    if (!mask.r && !mask.g && !mask.b && !mask.a) return BlendKind::Nothing;
    if (f.src == BlendFactor::Zero && f.dst == BlendFactor::One)
        return BlendKind::Nothing; // keeps what is there
    bool plainSource = f.src == BlendFactor::One || f.src == BlendFactor::SrcAlpha;
    bool eraser = f.src == BlendFactor::Zero && f.dst == BlendFactor::OneMinusSrcAlpha;
    // With premultiplied pixels an alpha-only erase scales colour with alpha, which is the
    // same as erasing all four channels: the straight colour stays, and nothing is left
    // where alpha reaches 0.
    if (eraser && (mask == ColorMask::all() || mask == ColorMask::alphaOnly())) return BlendKind::Erase;
    if (mask == ColorMask::all() && plainSource) {
        if (f.dst == BlendFactor::OneMinusSrcAlpha) return BlendKind::Over;
        if (f.dst == BlendFactor::One) return BlendKind::Add;
        if (f.dst == BlendFactor::Zero) return BlendKind::Copy;
    }
    return BlendKind::Generic;
}

std::uint32_t factorValue(BlendFactor f, Pixel s, Pixel d, int i) {
    switch (f) {
    case BlendFactor::Zero:
        return 0;
    case BlendFactor::One:
        return 255;
    case BlendFactor::SrcColor:
        return channel(s, i);
    case BlendFactor::OneMinusSrcColor:
        return 255 - channel(s, i);
    case BlendFactor::SrcAlpha:
        return alphaOf(s);
    case BlendFactor::OneMinusSrcAlpha:
        return 255 - alphaOf(s);
    case BlendFactor::DstAlpha:
        return alphaOf(d);
    case BlendFactor::OneMinusDstAlpha:
        return 255 - alphaOf(d);
    case BlendFactor::DstColor:
        return channel(d, i);
    case BlendFactor::OneMinusDstColor:
        return 255 - channel(d, i);
    }
    return 0;
}

struct GenericBlend {
    BlendFunc func;
    ColorMask mask;
};

// The slow, exact path for any factor pair and channel mask. A channel that may not be
// written keeps its straight value: masked colours follow the new alpha, so the result is
// always a valid premultiplied pixel.
Pixel blendGeneric(Pixel s, Pixel d, const GenericBlend& g) {
    BlendFactor srcFactor = g.func.src == BlendFactor::SrcAlpha ? BlendFactor::One : g.func.src;
    std::uint32_t out[4];
    for (int i = 0; i < 4; ++i) {
        std::uint32_t v = mul255(channel(s, i), factorValue(srcFactor, s, d, i)) +
                          mul255(channel(d, i), factorValue(g.func.dst, s, d, i));
        out[i] = std::min<std::uint32_t>(v, 255);
    }
    std::uint32_t da = alphaOf(d);
    std::uint32_t a = g.mask.a ? out[3] : da;
    const bool writes[3] = {g.mask.r, g.mask.g, g.mask.b};
    for (int i = 0; i < 3; ++i) {
        if (writes[i])
            out[i] = std::min(out[i], a);
        else
            out[i] = da == 0 ? 0 : (channel(d, i) * a + da / 2) / da;
    }
    return pack(out[0], out[1], out[2], a);
}

// ---- Geometry --------------------------------------------------------------------------

struct Linear {
    double cx = 0, cy = 0, c0 = 0;
    double at(double x, double y) const { return cx * x + cy * y + c0; }
    Linear scaled(double k, double offset = 0) const { return {cx * k, cy * k, c0 * k + offset}; }
};

// Below this area (in target pixels) a quad covers no pixel centre worth drawing; it also
// keeps the inverse transform finite.
constexpr double kMinArea = 1e-9;

struct Mapping {
    Linear u, v;   // quad-local coordinates of a point of the surface (x right, y down)
    Linear tx, ty; // texel coordinates of that point (texel i covers [i, i + 1))
    double width = 0, height = 0;
    // The part of the quad that is drawn: [u0, u1) x [v0, v1), all of it unless trimmed.
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    PixelBox bounds;
};

bool allFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool setUpMapping(const Quad& q, int targetWidth, int targetHeight, bool textured, Mapping& m) {
    const Affine& t = q.toTarget;
    if (!allFinite({t.a, t.b, t.c, t.d, t.tx, t.ty, q.size.width, q.size.height})) return false;
    if (textured &&
        !allFinite({q.source.origin.x, q.source.origin.y, q.source.size.width, q.source.size.height}))
        return false;
    const double a = t.a, b = t.b, c = t.c, d = t.d, ox = t.tx, oy = t.ty;
    const double w = q.size.width, h = q.size.height;
    if (!(w > 0 && h > 0)) return false;
    const double det = a * d - b * c;
    if (!std::isfinite(det) || !(std::abs(det) * w * h >= kMinArea)) return false;

    // Surface coordinates: x as the target's, y measured down from the top.
    const double H = targetHeight;
    const double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto& p : corners) {
        double x = a * p[0] + c * p[1] + ox;
        double y = H - (b * p[0] + d * p[1] + oy);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (!(maxX > 0 && minX < targetWidth && maxY > 0 && minY < H)) return false; // also rejects NaN
    m.bounds.x0 = int(std::floor(std::max(minX, 0.0)));
    m.bounds.x1 = int(std::ceil(std::min(maxX, double(targetWidth))));
    m.bounds.y0 = int(std::floor(std::max(minY, 0.0)));
    m.bounds.y1 = int(std::ceil(std::min(maxY, H)));
    if (m.bounds.empty()) return false;

    // Inverse of  x = a u + c v + ox,  H - y = b u + d v + oy.
    m.u = {d / det, c / det, (-d * ox - c * (H - oy)) / det};
    m.v = {-b / det, -a / det, (b * ox + a * (H - oy)) / det};
    m.width = w;
    m.height = h;
    m.u1 = w;
    m.v1 = h;
    if (!textured) return true;

    // Fractions across the picture: s from its left edge, r from its top edge.
    Linear s = q.flipX ? m.u.scaled(-1 / w, 1) : m.u.scaled(1 / w);
    Linear r = q.flipY ? m.v.scaled(1 / h) : m.v.scaled(-1 / h, 1);
    const double sx = q.source.origin.x, sy = q.source.origin.y;
    const double sw = q.source.size.width, sh = q.source.size.height;
    if (!q.sourceRotated) {
        m.tx = s.scaled(sw, sx);
        m.ty = r.scaled(sh, sy);
    } else {
        // Stored turned clockwise: the picture's top edge is the region's right edge.
        m.tx = r.scaled(-sw, sx + sw);
        m.ty = s.scaled(sh, sy);
    }
    return true;
}

// The quad-local box [u0, u1) x [v0, v1) (cut to the quad) whose samples may reach into the
// texels [x0, x1) x [y0, y1), a texel's margin around them included. False for a turned
// source region (not worked out) or a degenerate one.
bool localBoxOfTexels(const Quad& q, double w, double h, int x0, int y0, int x1, int y1, double& u0,
                      double& u1, double& v0, double& v1) {
    const double sx = q.source.origin.x, sy = q.source.origin.y;
    const double sw = q.source.size.width, sh = q.source.size.height;
    if (q.sourceRotated || !(sw > 0 && sh > 0)) return false;
    auto uOf = [&](double tx) { return q.flipX ? w * (1 - (tx - sx) / sw) : (tx - sx) * w / sw; };
    auto vOf = [&](double ty) { return q.flipY ? h * (ty - sy) / sh : h * (1 - (ty - sy) / sh); };
    double ua = uOf(x0 - 1.0), ub = uOf(x1 + 1.0), va = vOf(y0 - 1.0), vb = vOf(y1 + 1.0);
    u0 = std::max(0.0, std::min(ua, ub));
    u1 = std::min(w, std::max(ua, ub));
    v0 = std::max(0.0, std::min(va, vb));
    v1 = std::min(h, std::max(va, vb));
    return true;
}

// The surface-space box (y down, not rounded) of a quad-local box through the quad's transform.
void surfaceBoxOfLocal(const Quad& q, int targetHeight, double u0, double u1, double v0, double v1,
                       double& minX, double& maxX, double& minY, double& maxY) {
    const Affine& t = q.toTarget;
    const double H = targetHeight;
    const double corners[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto& p : corners) {
        double x = double(t.a) * p[0] + double(t.c) * p[1] + double(t.tx);
        double y = H - (double(t.b) * p[0] + double(t.d) * p[1] + double(t.ty));
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
}

// Pixels whose filter reads only clear texels add nothing when drawn over, added or erased
// with: the quad shrinks to the part whose samples may meet the texture's ink (a texel's
// margin around it), and its bounds with it. Returns false when nothing is left to draw.
bool trimToInk(const Quad& q, const Surface& texture, int targetHeight, Mapping& m) {
    int x0, y0, x1, y1;
    inkBox(texture, x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == 0 && y0 == 0 && x1 == texture.width && y1 == texture.height) return true;
    if (!localBoxOfTexels(q, m.width, m.height, x0, y0, x1, y1, m.u0, m.u1, m.v0, m.v1)) return true;
    if (!(m.u0 < m.u1 && m.v0 < m.v1)) return false;
    double minX, maxX, minY, maxY;
    surfaceBoxOfLocal(q, targetHeight, m.u0, m.u1, m.v0, m.v1, minX, maxX, minY, maxY);
    m.bounds.x0 = std::max(m.bounds.x0, int(std::floor(minX)));
    m.bounds.x1 = std::min(m.bounds.x1, int(std::ceil(maxX)));
    m.bounds.y0 = std::max(m.bounds.y0, int(std::floor(minY)));
    m.bounds.y1 = std::min(m.bounds.y1, int(std::ceil(maxY)));
    return !m.bounds.empty();
}

// floor and ceil for values already bounded well inside int range, without a library call.
inline int floorInt(double v) {
    int i = int(v);
    return i - (double(i) > v);
}
inline int ceilInt(double v) {
    int i = int(v);
    return i + (double(i) < v);
}

// Narrows [lo, hi) to the columns x with lower <= f(x) < upper, f(x) = k x + f0 being a
// quad-local coordinate at the centre of column x; `inverseK` is 1 / k. The half-open test
// gives an edge shared by two quads to exactly one of them.
inline void narrowSpan(double k, double inverseK, double f0, double lower, double upper, int& lo, int& hi) {
    auto column = [](double x) { return std::clamp(x, -4.0, 1e9); };
    if (k == 0) {
        if (!(f0 >= lower && f0 < upper)) hi = lo;
        return;
    }
    double xa = (lower - f0) * inverseK, xb = (upper - f0) * inverseK;
    if (k > 0) {
        lo = std::max(lo, ceilInt(column(xa)));
        hi = std::min(hi, ceilInt(column(xb)));
    } else {
        hi = std::min(hi, floorInt(column(xa)) + 1);
        lo = std::max(lo, floorInt(column(xb)) + 1);
    }
}

// ---- Sources ---------------------------------------------------------------------------

// Pixels in flight: one 16-bit lane per channel, premultiplied.
inline U16x4 widen(Pixel p) {
    U8x4 bytes;
    std::memcpy(&bytes, &p, sizeof bytes);
    return __builtin_convertvector(bytes, U16x4);
}

inline Pixel narrow(U16x4 v) {
    U8x4 bytes = __builtin_convertvector(v, U8x4);
    Pixel p;
    std::memcpy(&p, &bytes, sizeof p);
    return p;
}

// x * f / 255 per lane, correctly rounded; x and f in 0..255.
inline U16x4 mulLanes(U16x4 x, U16x4 f) {
    U16x4 t = x * f + std::uint16_t(128);
    return (t + (t >> 8)) >> 8;
}

inline U16x4 splat(std::uint32_t v) {
    return U16x4{} + std::uint16_t(v);
}

// Tint and opacity as one multiplier per channel: (r, g, b) * opacity and opacity itself.
struct Tint {
    U16x4 factors = splat(255);
    std::uint32_t opacity = 255;
};

template <bool Tinted> inline U16x4 applyTint(U16x4 v, const Tint& t) {
    if constexpr (Tinted)
        return mulLanes(v, t.factors);
    else
        return v;
}

template <bool Tinted> inline std::uint32_t tintAlpha(std::uint32_t a, const Tint& t) {
    if constexpr (Tinted)
        return mul255(a, t.opacity);
    else
        return a;
}

// The texels a quad may read: its source rectangle, cut to the texture.
struct Region {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive
    bool empty() const { return x1 < x0 || y1 < y0; }
};

Region regionOf(const Rect& source, const Surface& texture) {
    auto cut = [](double v, int size) { return int(std::clamp(v, 0.0, double(size))); };
    Region r;
    r.x0 = cut(std::floor(double(source.minX())), texture.width);
    r.y0 = cut(std::floor(double(source.minY())), texture.height);
    r.x1 = cut(std::ceil(double(source.maxX())), texture.width) - 1;
    r.y1 = cut(std::ceil(double(source.maxY())), texture.height) - 1;
    return r;
}

// Each kind of rows hands rasterise a span source per row: next() gives the source pixel
// of the next column, nextAlpha() only its alpha, skip() passes a column by and advance(k)
// passes k columns, landing exactly where k skips would.
struct SolidRows {
    U16x4 color;
    struct Span {
        U16x4 color;
        U16x4 next() { return color; }
        std::uint32_t nextAlpha() { return color[3]; }
        void skip() {}
        void advance(int) {}
    };
    template <class F> void run(int&, int&, int, F&& f) const {
        Span span{color};
        f(span);
    }
};

// Unscaled, unrotated quads whose texel centres meet pixel centres: one texel per pixel,
// no filtering needed.
template <bool Tinted> struct AlignedRows {
    const Surface* texture = nullptr;
    Region region;
    const Mapping* m = nullptr;
    int step = 1; // +1, or -1 when flipped
    Tint tint;
    struct Span {
        static constexpr bool kCopyable = !Tinted;
        const Pixel* p;
        int step;
        Tint tint;
        U16x4 next() {
            U16x4 v = widen(*p);
            p += step;
            return applyTint<Tinted>(v, tint);
        }
        std::uint32_t nextAlpha() {
            std::uint32_t a = alphaOf(*p);
            p += step;
            return tintAlpha<Tinted>(a, tint);
        }
        void skip() { p += step; }
        void advance(int k) { p += std::ptrdiff_t(k) * step; }
    };
    template <class F> void run(int& lo, int& hi, int y, F&& f) const {
        double yc = y + 0.5;
        // Texel coordinates of a covered pixel lie inside the texture, give or take rounding.
        int row = std::clamp(floorInt(std::clamp(m->ty.at(lo + 0.5, yc), -4.0, 1e9)), region.y0, region.y1);
        long first = floorInt(std::clamp(m->tx.at(lo + 0.5, yc), -4.0, 1e9));
        // Rounding may put an end texel just outside the region: trim the span to it.
        if (step > 0) {
            if (first < region.x0) {
                lo += int(region.x0 - first);
                first = region.x0;
            }
            long last = first + (hi - lo) - 1;
            if (last > region.x1) hi -= int(last - region.x1);
        } else {
            if (first > region.x1) {
                lo += int(first - region.x1);
                first = region.x1;
            }
            long last = first - (hi - lo) + 1;
            if (last < region.x0) hi -= int(region.x0 - last);
        }
        if (lo >= hi) return;
        Span span{texture->row(row) + first, step, tint};
        f(span);
    }
};

// Bilinear filtering of the four texels around a sample point, `p` at the top-left one.
// NOTE: the right and lower neighbours are read even at weight 0; every surface has a
// one-pixel border so that those reads stay inside it.
inline U16x4 bilinear(const Pixel* p, std::size_t stride, std::uint32_t fx, std::uint32_t fy) {
    // Two texels side by side are one 8-byte load.
    U8x8 top8, bottom8;
    std::memcpy(&top8, p, sizeof top8);
    std::memcpy(&bottom8, p + stride, sizeof bottom8);
    // Premultiplied, a clear texel is all zeros: most of a hair strand's box is clear.
    std::uint64_t topBits, bottomBits;
    std::memcpy(&topBits, &top8, sizeof topBits);
    std::memcpy(&bottomBits, &bottom8, sizeof bottomBits);
    if ((topBits | bottomBits) == 0) return U16x4{};
    U16x8 top = __builtin_convertvector(top8, U16x8), bottom = __builtin_convertvector(bottom8, U16x8);
    U16x8 column = (top * std::uint16_t(256 - fy) + bottom * std::uint16_t(fy)) >> 8;
    U16x4 left = __builtin_shufflevector(column, column, 0, 1, 2, 3);
    U16x4 right = __builtin_shufflevector(column, column, 4, 5, 6, 7);
    return (left * std::uint16_t(256 - fx) + right * std::uint16_t(fx)) >> 8;
}

// The same for alpha alone, from an alpha plane: the four texels' alphas are two 2-byte
// loads, filtered two at a time in the halves of a 32-bit word. The horizontal result is
// cut to 8 bits before the vertical step, exactly as eraseFourAtATime does it.
inline std::uint32_t bilinearAlpha(const std::uint8_t* a, std::size_t stride, std::uint32_t fx,
                                   std::uint32_t fy) {
    std::uint16_t top, bottom;
    std::memcpy(&top, a, sizeof top);
    std::memcpy(&bottom, a + stride, sizeof bottom);
    std::uint32_t v = top | std::uint32_t(bottom) << 16;
    std::uint32_t h = (((v & kLanes) * (256 - fx) + ((v >> 8) & kLanes) * fx) >> 8) & kLanes;
    return ((h & 0xFFu) * (256 - fy) + (h >> 16) * fy) >> 8;
}

// Any other mapping: bilinear filtering in 16.16 fixed point. Positions are sample points
// in texels less half a texel (texel i's centre is i).
template <bool Tinted> struct BilinearRows {
    const Surface* texture = nullptr;
    const std::uint8_t* alphaOrigin = nullptr;
    const std::uint32_t* blockOrigin = nullptr;
    Region region;
    bool wholeTexture = false;
    const Mapping* m = nullptr;
    std::int64_t stepX = 0, stepY = 0;
    Tint tint;

    // Shared by both spans: `locate` finds the top-left texel and the weights.
    template <class Self> struct Sampling {
        U16x4 next() {
            std::uint32_t fx, fy;
            std::ptrdiff_t at = self().locate(fx, fy);
            return applyTint<Tinted>(bilinear(self().origin + at, self().stride, fx, fy), self().tint);
        }
        std::uint32_t nextAlpha() {
            std::uint32_t fx, fy;
            std::ptrdiff_t at = self().locate(fx, fy);
            return tintAlpha<Tinted>(bilinearAlpha(self().alphaOrigin + at, self().stride, fx, fy),
                                     self().tint);
        }
        void skip() {
            self().x += self().dx;
            self().y += self().dy;
        }
        // Integer steps, so k at once is k single steps (wrapping alike for the free span).
        void advance(int k) {
            using Coordinate = std::remove_reference_t<decltype(self().x)>;
            self().x += Coordinate(k) * self().dx;
            self().y += Coordinate(k) * self().dy;
        }
        Self& self() { return static_cast<Self&>(*this); }
    };

    // Every sample of the span lies within [-1, width) x [-1, height): the border repeats
    // the edge texels, which is exactly clamping, so no per-pixel clamp is needed.
    struct FreeSpan : Sampling<FreeSpan> {
        static constexpr bool kFree = true;
        static constexpr bool kTinted = Tinted;
        const Pixel* origin;              // texel (0, 0)
        const std::uint8_t* alphaOrigin;  // its alpha in the alpha plane, when erasing
        const std::uint32_t* blockOrigin; // and in the plane of alpha blocks
        std::size_t stride;
        std::uint32_t x, y, dx, dy; // wrapping: the step after the last sample may overflow
        Tint tint;
        std::ptrdiff_t locate(std::uint32_t& fx, std::uint32_t& fy) {
            std::int32_t ix = std::int32_t(x) >> 16, iy = std::int32_t(y) >> 16; // -1 is the border
            fx = (x >> 8) & 0xFFu;
            fy = (y >> 8) & 0xFFu;
            x += dx;
            y += dy;
            return std::ptrdiff_t(iy) * std::ptrdiff_t(stride) + ix;
        }
    };
    // Clamped to the source region, so that neighbours in an atlas never bleed in.
    struct ClampedSpan : Sampling<ClampedSpan> {
        const Pixel* origin;
        const std::uint8_t* alphaOrigin;
        std::size_t stride;
        std::int64_t x, y, dx, dy;
        std::int64_t minX, maxX, minY, maxY;
        Tint tint;
        std::ptrdiff_t locate(std::uint32_t& fx, std::uint32_t& fy) {
            std::int64_t cx = std::clamp(x, minX, maxX), cy = std::clamp(y, minY, maxY);
            x += dx;
            y += dy;
            fx = std::uint32_t(cx >> 8) & 0xFFu;
            fy = std::uint32_t(cy >> 8) & 0xFFu;
            return std::ptrdiff_t(cy >> 16) * std::ptrdiff_t(stride) + std::ptrdiff_t(cx >> 16);
        }
    };
    // Scaled only vertically, texel columns on pixel columns (a squeezed layer's unrotated
    // sprites): each pixel mixes two texels of one column with the row's one weight. The
    // same sums as the full filter with a horizontal weight of 0, so the same pixels.
    struct ColumnSpan {
        static constexpr bool kColumn = true;
        static constexpr bool kTinted = Tinted;
        const Pixel* top;
        std::size_t stride;
        const std::uint8_t* alphaTop;
        std::uint16_t fy;
        int step;
        Tint tint;
        U16x4 next() {
            U16x4 v = (widen(top[0]) * std::uint16_t(256 - fy) + widen(top[stride]) * fy) >> 8;
            top += step;
            return applyTint<Tinted>(v, tint);
        }
        std::uint32_t nextAlpha() {
            std::uint32_t a =
                (std::uint32_t(alphaTop[0]) * (256u - fy) + std::uint32_t(alphaTop[stride]) * fy) >> 8;
            alphaTop += step;
            return tintAlpha<Tinted>(a, tint);
        }
        void skip() {
            top += step;
            if (alphaTop) alphaTop += step;
        }
        void advance(int k) {
            top += std::ptrdiff_t(k) * step;
            if (alphaTop) alphaTop += std::ptrdiff_t(k) * step;
        }
    };

    // 16.16 fixed point of a value within a few texture sizes of 0.
    static std::int64_t fixed(double v) {
        double scaled = v * 65536.0 + 0.5;
        std::int64_t i = std::int64_t(scaled);
        return i - (double(i) > scaled);
    }

    template <class F> void run(int& lo, int& hi, int y, F&& f) const {
        double xc = lo + 0.5, yc = y + 0.5;
        double limitX = double(texture->width) + 2, limitY = double(texture->height) + 2;
        std::int64_t x = fixed(std::clamp(m->tx.at(xc, yc) - 0.5, -2.0, limitX));
        std::int64_t yy = fixed(std::clamp(m->ty.at(xc, yc) - 0.5, -2.0, limitY));
        std::int64_t n = hi - lo - 1;
        if (stepY == 0 && (stepX == 65536 || stepX == -65536) && (x & 0xFF00) == 0) {
            std::int64_t xEnd = x + n * stepX;
            if (std::min(x, xEnd) >= std::int64_t(region.x0) << 16 &&
                std::max(x, xEnd) <= std::int64_t(region.x1) << 16) {
                std::int64_t h16 = std::int64_t(texture->height) << 16;
                bool free = wholeTexture && yy >= -65536 && yy < h16;
                std::int64_t y16 =
                    free ? yy : std::clamp(yy, std::int64_t(region.y0) << 16, std::int64_t(region.y1) << 16);
                int row = int(y16 >> 16), column = int(x >> 16);
                ColumnSpan span;
                span.top = texture->row(row) + column;
                span.stride = std::size_t(texture->stride);
                span.alphaTop =
                    alphaOrigin ? alphaOrigin + std::ptrdiff_t(row) * texture->stride + column : nullptr;
                span.fy = std::uint16_t((y16 >> 8) & 0xFF);
                span.step = stepX > 0 ? 1 : -1;
                span.tint = tint;
                f(span);
                return;
            }
        }
        if (wholeTexture) {
            std::int64_t xEnd = x + n * stepX, yEnd = yy + n * stepY;
            std::int64_t w16 = std::int64_t(texture->width) << 16, h16 = std::int64_t(texture->height) << 16;
            if (std::min(x, xEnd) >= -65536 && std::max(x, xEnd) < w16 && std::min(yy, yEnd) >= -65536 &&
                std::max(yy, yEnd) < h16) {
                FreeSpan span;
                span.origin = texture->row(0);
                span.alphaOrigin = alphaOrigin;
                span.blockOrigin = blockOrigin;
                span.stride = std::size_t(texture->stride);
                span.x = std::uint32_t(x);
                span.y = std::uint32_t(yy);
                span.dx = std::uint32_t(stepX);
                span.dy = std::uint32_t(stepY);
                span.tint = tint;
                f(span);
                return;
            }
        }
        ClampedSpan span;
        span.origin = texture->row(0);
        span.alphaOrigin = alphaOrigin;
        span.stride = std::size_t(texture->stride);
        span.x = x;
        span.y = yy;
        span.dx = stepX;
        span.dy = stepY;
        span.minX = std::int64_t(region.x0) << 16;
        span.maxX = std::int64_t(region.x1) << 16;
        span.minY = std::int64_t(region.y0) << 16;
        span.maxY = std::int64_t(region.y1) << 16;
        span.tint = tint;
        f(span);
    }
};

// ---- Spans -----------------------------------------------------------------------------

// x * f / 255 per lane, correctly rounded; x and f in 0..255.
inline U16x8 mulLanes(U16x8 x, U16x8 f) {
    U16x8 t = x * f + std::uint16_t(128);
    return (t + (t >> 8)) >> 8;
}

// The erasing stamp's inner loop, four pixels a step: strokes draw a hundred stamps at a
// time, so this is the loop that decides how long a finger's move takes. Each sample's four
// alphas are one word of the alpha block plane, and the sums are bilinearAlpha's and
// mulPixel's in each lane. The span's last few pixels are one step more, with the lanes past
// its end neither read nor written.
template <class Span> int eraseFourAtATime(Pixel* dst, int count, Span& s) {
    using Halves = U16x8; // the same bits as U32x4, two 16-bit lanes a pixel
    using Signed = std::int32_t __attribute__((vector_size(16)));
    const std::uint32_t* blocks = s.blockOrigin;
    const std::int32_t stride = std::int32_t(s.stride);
    const std::uint32_t opacity = s.tint.opacity;
    U32x4 x, y;
    for (int k = 0; k < 4; ++k) {
        x[k] = s.x + std::uint32_t(k) * s.dx;
        y[k] = s.y + std::uint32_t(k) * s.dy;
    }
    const std::uint32_t stepX = 4 * s.dx, stepY = 4 * s.dy;
    // Products t = x f + 128 in 16-bit lanes, then (t + (t >> 8)) >> 8 = x f / 255 rounded.
    auto divide = [](Halves t) { return (t + (t >> 8)) >> 8; };
    auto step = [&](Pixel* at, int live) {
        U32x4 d = {};
        std::memcpy(&d, at, std::size_t(live) * sizeof(Pixel));
        if ((d[0] | d[1] | d[2] | d[3]) == 0) return; // already clear
        const Signed texel = (Signed(y) >> 16) * stride + (Signed(x) >> 16);
        U32x4 block = {};
        for (int k = 0; k < live; ++k)
            block[k] = blocks[texel[k]];
        if ((block[0] | block[1] | block[2] | block[3]) == 0) return; // the stamp is clear there
        // Across: each word's halves are its sample's upper and lower rows, filtered.
        const U32x4 fx = (x >> 8) & 0xFFu, fy = (y >> 8) & 0xFFu;
        const Halves right = Halves(fx | fx << 16), left = Halves(0x01000100u - (fx | fx << 16));
        const Halves across = (Halves(block & kLanes) * left + Halves((block >> 8) & kLanes) * right) >> 8;
        // Down: the upper row times 256 - fy plus the lower times fy, fitting 16 bits.
        const U32x4 down = U32x4(across * Halves((std::uint32_t(256) - fy) | fy << 16));
        U32x4 a = ((down & 0xFFFFu) + (down >> 16)) >> 8;
        if constexpr (Span::kTinted)
            a = U32x4(divide(Halves(a) * Halves(U32x4{} + opacity) + std::uint16_t(128)));
        const Halves keep = Halves((std::uint32_t(255) - a) * 0x00010001u);
        const Halves rb = divide(Halves(d & kLanes) * keep + std::uint16_t(128));
        const Halves ag = divide(Halves((d >> 8) & kLanes) * keep + std::uint16_t(128));
        d = U32x4(rb | ag << 8);
        std::memcpy(at, &d, std::size_t(live) * sizeof(Pixel));
    };
    int i = 0;
    for (; i + 4 <= count; i += 4, x += stepX, y += stepY)
        step(dst + i, 4);
    if (i < count) step(dst + i, count - i);
    s.x += std::uint32_t(count) * s.dx;
    s.y += std::uint32_t(count) * s.dy;
    return count;
}

// (a * (256 - f) + b * f) >> 8 per lane, a and b at most 255: the sum is at most 255 * 256,
// so it is also a * 256 + (b - a) * f taken modulo 2^16, which needs one multiply.
inline U16x8 mixLanes(U16x8 a, U16x8 b, U16x8 f) {
    return ((a << 8) + (b - a) * f) >> 8;
}

// Two pixels' filtered samples, before the tint, and whether both are clear; `s` steps past
// the two.
template <class Span> [[gnu::always_inline]] inline U16x8 sampleTwo(Span& s, bool& clear) {
    std::uint32_t fx0, fy0, fx1, fy1;
    const Pixel* p0 = s.origin + s.locate(fx0, fy0);
    const Pixel* p1 = s.origin + s.locate(fx1, fy1);
    std::uint64_t top0, bottom0, top1, bottom1;
    std::memcpy(&top0, p0, sizeof top0);
    std::memcpy(&bottom0, p0 + s.stride, sizeof bottom0);
    std::memcpy(&top1, p1, sizeof top1);
    std::memcpy(&bottom1, p1 + s.stride, sizeof bottom1);
    clear = (top0 | bottom0 | top1 | bottom1) == 0;
    if (clear) return U16x8{};
    auto column = [](std::uint64_t top, std::uint64_t bottom, std::uint32_t fy) {
        U8x8 t, b;
        std::memcpy(&t, &top, sizeof t);
        std::memcpy(&b, &bottom, sizeof b);
        return mixLanes(__builtin_convertvector(t, U16x8), __builtin_convertvector(b, U16x8),
                        U16x8{} + std::uint16_t(fy));
    };
    U16x8 c0 = column(top0, bottom0, fy0), c1 = column(top1, bottom1, fy1);
    U16x8 left = __builtin_shufflevector(c0, c1, 0, 1, 2, 3, 8, 9, 10, 11);
    U16x8 right = __builtin_shufflevector(c0, c1, 4, 5, 6, 7, 12, 13, 14, 15);
    U16x8 fx = {std::uint16_t(fx0), std::uint16_t(fx0), std::uint16_t(fx0), std::uint16_t(fx0),
                std::uint16_t(fx1), std::uint16_t(fx1), std::uint16_t(fx1), std::uint16_t(fx1)};
    return mixLanes(left, right, fx);
}

// Two samples, before the tint, drawn "over" the two pixels at `dst`.
// NOTE: no branch on the source's alpha is needed: premultiplied, a channel never exceeds its
// alpha, so a clear sample adds 0 to d * 255 / 255 = d and an opaque one keeps nothing of d.
template <bool Tinted> [[gnu::always_inline]] inline void overTwo(Pixel* dst, U16x8 v, U16x8 tint) {
    if constexpr (Tinted) v = mulLanes(v, tint);
    U8x8 bytes;
    // Two opaque samples are what the pixels become, whatever was there. Untinted pictures are
    // mostly large opaque ones; for tinted strands the branch costs more than it saves.
    if constexpr (!Tinted) {
        if ((v[3] & v[7]) == 255) {
            bytes = __builtin_convertvector(v, U8x8);
            std::memcpy(dst, &bytes, sizeof bytes);
            return;
        }
    }
    U16x8 alpha = __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
    std::memcpy(&bytes, dst, sizeof bytes);
    U16x8 out = v + mulLanes(__builtin_convertvector(bytes, U16x8), std::uint16_t(255) - alpha);
    bytes = __builtin_convertvector(out, U8x8);
    std::memcpy(dst, &bytes, sizeof bytes);
}

// Filtering and drawing "over" two pixels a step, both in one 128-bit vector: the same sums
// per channel as bilinear() and the one-pixel loop, so the same pixels.
template <class Span> int overTwoAtATime(Pixel* dst, int count, Span& s) {
    U16x8 tint = __builtin_shufflevector(s.tint.factors, s.tint.factors, 0, 1, 2, 3, 0, 1, 2, 3);
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        bool clear;
        U16x8 v = sampleTwo(s, clear);
        if (!clear) overTwo<Span::kTinted>(dst + i, v, tint);
    }
    return i;
}

// The column span's loop in the same vectors, two pixels a step, as ColumnSpan::next sums them.
template <class Span> int overColumnTwoAtATime(Pixel* dst, int count, Span& s) {
    U16x8 tint = __builtin_shufflevector(s.tint.factors, s.tint.factors, 0, 1, 2, 3, 0, 1, 2, 3);
    const U16x8 fy = U16x8{} + s.fy;
    const std::ptrdiff_t step = s.step, stride = std::ptrdiff_t(s.stride);
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        const Pixel* p = s.top + std::ptrdiff_t(i) * step;
        const Pixel top[2] = {p[0], p[step]}, bottom[2] = {p[stride], p[stride + step]};
        if ((top[0] | top[1] | bottom[0] | bottom[1]) == 0) continue;
        U8x8 t, b;
        std::memcpy(&t, top, sizeof t);
        std::memcpy(&b, bottom, sizeof b);
        overTwo<Span::kTinted>(
            dst + i, mixLanes(__builtin_convertvector(t, U16x8), __builtin_convertvector(b, U16x8), fy),
            tint);
    }
    s.advance(i);
    return i;
}

#if defined(__x86_64__) || defined(__i386__)
using U16x16 = std::uint16_t __attribute__((vector_size(32)));

// Four pixels a step: the samples two by two as overTwoAtATime makes them, the tint and the
// blend on all four in one 256-bit vector. The same sums lane for lane, so the same pixels.
template <class Span> [[gnu::target("avx2")]] int overFourAvx2(Pixel* dst, int count, Span& s) {
    const U16x4 t = s.tint.factors;
    const U16x16 tint = __builtin_shufflevector(t, t, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        bool clear01, clear23;
        U16x8 v01 = sampleTwo(s, clear01);
        U16x8 v23 = sampleTwo(s, clear23);
        if (clear01 && clear23) continue;
        U16x16 v = __builtin_shufflevector(v01, v23, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        if constexpr (Span::kTinted) {
            U16x16 x = v * tint + std::uint16_t(128);
            v = (x + (x >> 8)) >> 8;
        }
        U16x16 keep = std::uint16_t(255) -
                      __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        U8x16 bytes;
        std::memcpy(&bytes, dst + i, sizeof bytes);
        U16x16 d = __builtin_convertvector(bytes, U16x16) * keep + std::uint16_t(128);
        bytes = __builtin_convertvector(v + ((d + (d >> 8)) >> 8), U8x16);
        std::memcpy(dst + i, &bytes, sizeof bytes);
    }
    return i;
}

#if defined(__x86_64__)
#define BRIMWELL_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// x * f / 255 per 16-bit lane, as mulLanes.
BRIMWELL_AVX2 __m256i mulLanesAvx2(__m256i x, __m256i f) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// (a * (256 - f) + b * f) >> 8 per 16-bit lane, each lane holding b | a << 8; f2 is 2 f. As
// a * 256 is a multiple of 256 the sum is a + floor((b - a) f / 256), and (b - a) << 7 times
// 2 f, taken high 16 bits of the signed product, is that floor: one multiply, no overflow.
BRIMWELL_AVX2 __m256i mixPairsAvx2(__m256i ba, __m256i f2) {
    const __m256i a = _mm256_srli_epi16(ba, 8);
    const __m256i difference = _mm256_sub_epi16(_mm256_and_si256(ba, _mm256_set1_epi16(0xFF)), a);
    return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_slli_epi16(difference, 7), f2));
}

// Four pixels' filtered samples, before the tint, from their texel pairs above and below (a
// pixel's left and right texel in each 64-bit lane) and twice their weights (in the pixel's
// four 16-bit lanes of the result).
BRIMWELL_AVX2 __m256i filterFourAvx2(__m256i above, __m256i below, __m256i fx2, __m256i fy2) {
    // Left texels of two pixels in the low half of each 128-bit lane, right ones in the high.
    above = _mm256_shuffle_epi32(above, 0xD8);
    below = _mm256_shuffle_epi32(below, 0xD8);
    const __m256i left = mixPairsAvx2(_mm256_unpacklo_epi8(below, above), fy2);
    const __m256i right = mixPairsAvx2(_mm256_unpackhi_epi8(below, above), fy2);
    return _mm256_add_epi16(left,
                            _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(right, left), 7), fx2));
}

// The 64-bit texel pairs at `origin` + at[0..3], in that order.
// NOTE: four AVX2 gathers a step measured slower than these sixteen plain loads (AMD Zen 3).
BRIMWELL_AVX2 __m256i pairsAvx2(const Pixel* origin, const std::int32_t* at) {
    const __m128i* p[4];
    for (int k = 0; k < 4; ++k)
        p[k] = reinterpret_cast<const __m128i*>(origin + at[k]);
    return _mm256_setr_m128i(_mm_unpacklo_epi64(_mm_loadl_epi64(p[0]), _mm_loadl_epi64(p[1])),
                             _mm_unpacklo_epi64(_mm_loadl_epi64(p[2]), _mm_loadl_epi64(p[3])));
}

// The low 16 bits of the positions of pixels first, first + 1, first + 4 and first + 5, each
// in four 16-bit lanes.
BRIMWELL_AVX2 __m256i positionLanesAvx2(std::uint32_t start, std::uint32_t step, int first) {
    const __m256i pixel = _mm256_setr_epi16(0, 0, 0, 0, 1, 1, 1, 1, 4, 4, 4, 4, 5, 5, 5, 5);
    return _mm256_add_epi16(_mm256_set1_epi16(std::int16_t(start + std::uint32_t(first) * step)),
                            _mm256_mullo_epi16(pixel, _mm256_set1_epi16(std::int16_t(step))));
}

// What one step of overEightAvx2 needs besides the texels.
struct EightStepAvx2 {
    __m256i fxA, fxB, fyA, fyB; // weights of the fours, as filterFourAvx2 takes them
    __m256i tint;
};

// The positions of eight pixels, lanes in the order 0, 1, 4, 5, 2, 3, 6, 7, and the low 16
// bits of each in the lanes of the weights.
struct EightPositionsAvx2 {
    __m256i x, y, stepX, stepY;
    __m256i xA, xB, yA, yB, step16X, step16Y;
    __m256i stride;

    template <class Span> [[gnu::target("avx2")]] explicit EightPositionsAvx2(const Span& s) {
        const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
        x = _mm256_add_epi32(_mm256_set1_epi32(int(s.x)),
                             _mm256_mullo_epi32(order, _mm256_set1_epi32(int(s.dx))));
        y = _mm256_add_epi32(_mm256_set1_epi32(int(s.y)),
                             _mm256_mullo_epi32(order, _mm256_set1_epi32(int(s.dy))));
        stepX = _mm256_set1_epi32(int(8 * s.dx));
        stepY = _mm256_set1_epi32(int(8 * s.dy));
        xA = positionLanesAvx2(s.x, s.dx, 0);
        xB = positionLanesAvx2(s.x, s.dx, 2);
        yA = positionLanesAvx2(s.y, s.dy, 0);
        yB = positionLanesAvx2(s.y, s.dy, 2);
        step16X = _mm256_set1_epi16(std::int16_t(8 * s.dx));
        step16Y = _mm256_set1_epi16(std::int16_t(8 * s.dy));
        stride = _mm256_set1_epi32(int(s.stride));
    }

    // The step's texel indexes, in lane order, and weights; lanes not in `valid` take the first
    // pixel's index, which the span surely may read.
    BRIMWELL_AVX2 void next(std::int32_t* at, __m256i valid, EightStepAvx2& w) {
        __m256i v =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(y, 16), stride), _mm256_srai_epi32(x, 16));
        v = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(v, _mm256_setzero_si256()), v, valid);
        // Two indexes a 64-bit move: the vector unit has fewer ports to spare than the integer one.
        const __m128i low = _mm256_castsi256_si128(v), high = _mm256_extracti128_si256(v, 1);
        const std::uint64_t pairs[4] = {
            std::uint64_t(_mm_cvtsi128_si64(low)), std::uint64_t(_mm_extract_epi64(low, 1)),
            std::uint64_t(_mm_cvtsi128_si64(high)), std::uint64_t(_mm_extract_epi64(high, 1))};
        for (int k = 0; k < 4; ++k) {
            at[2 * k] = std::int32_t(std::uint32_t(pairs[k]));
            at[2 * k + 1] = std::int32_t(std::uint32_t(pairs[k] >> 32));
        }
        x = _mm256_add_epi32(x, stepX);
        y = _mm256_add_epi32(y, stepY);
        const __m256i even = _mm256_set1_epi16(std::int16_t(0x1FE));
        w.fxA = _mm256_and_si256(_mm256_srli_epi16(xA, 7), even);
        w.fxB = _mm256_and_si256(_mm256_srli_epi16(xB, 7), even);
        w.fyA = _mm256_and_si256(_mm256_srli_epi16(yA, 7), even);
        w.fyB = _mm256_and_si256(_mm256_srli_epi16(yB, 7), even);
        xA = _mm256_add_epi16(xA, step16X);
        xB = _mm256_add_epi16(xB, step16X);
        yA = _mm256_add_epi16(yA, step16Y);
        yB = _mm256_add_epi16(yB, step16Y);
    }
};

// Eight pixels from `p`, or only those whose 32-bit lane is set in `mask` (the others read 0).
template <bool Masked> BRIMWELL_AVX2 __m256i loadEightAvx2(const Pixel* p, __m256i mask) {
    if constexpr (Masked)
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
    else
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Draws eight samples "over" the pixels at `dst`: pixels 0, 1, 4, 5 in `a` and 2, 3, 6, 7 in
// `b`, four 16-bit lanes each, tinted here when asked. Pixels whose lane is clear in `mask`
// (32-bit lanes in pixel order) are neither read nor written.
template <bool Tinted, bool Masked>
BRIMWELL_AVX2 void overStoreAvx2(Pixel* dst, __m256i a, __m256i b, __m256i tint, __m256i mask) {
    if constexpr (Tinted) {
        a = mulLanesAvx2(a, tint);
        b = mulLanesAvx2(b, tint);
    }
    const __m256i low = _mm256_set1_epi16(0xFF);
    const __m256i alphas = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6,
                                            7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i keepA = _mm256_sub_epi16(low, _mm256_shuffle_epi8(a, alphas));
    const __m256i keepB = _mm256_sub_epi16(low, _mm256_shuffle_epi8(b, alphas));
    const __m256i keepAny = _mm256_or_si256(keepA, keepB);
    if (!_mm256_testz_si256(keepAny, keepAny)) {
        const __m256i under = loadEightAvx2<Masked>(dst, mask);
        const __m256i zero = _mm256_setzero_si256();
        a = _mm256_add_epi16(a, mulLanesAvx2(_mm256_unpacklo_epi8(under, zero), keepA));
        b = _mm256_add_epi16(b, mulLanesAvx2(_mm256_unpackhi_epi8(under, zero), keepB));
        // Bytes are cut as the narrower loops cut them, not saturated.
        a = _mm256_and_si256(a, low);
        b = _mm256_and_si256(b, low);
    }
    const __m256i out = _mm256_packus_epi16(a, b);
    if constexpr (Masked)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), mask, out);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), out);
}

// Eight pixels of "over" from their texel pairs, masked as overStoreAvx2.
template <bool Tinted, bool Masked>
BRIMWELL_AVX2 void overEightStepAvx2(Pixel* dst, const Pixel* top, const Pixel* bottom,
                                     const std::int32_t* at, const EightStepAvx2& w, __m256i mask) {
    const __m256i aboveA = pairsAvx2(top, at), aboveB = pairsAvx2(top, at + 4);
    const __m256i belowA = pairsAvx2(bottom, at), belowB = pairsAvx2(bottom, at + 4);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(aboveA, aboveB), _mm256_or_si256(belowA, belowB));
    if (_mm256_testz_si256(any, any)) return; // clear texels leave the pixels as they are
    overStoreAvx2<Tinted, Masked>(dst, filterFourAvx2(aboveA, belowA, w.fxA, w.fyA),
                                  filterFourAvx2(aboveB, belowB, w.fxB, w.fyB), w.tint, mask);
}

// Eight pixels a step, the same sums as overFourAvx2 lane for lane; the last step takes the
// pixels that are left, masked. Pixels are taken as two fours, 0, 1, 4, 5 and 2, 3, 6, 7:
// packing the two back to bytes puts them in pixel order. The weights need only the low 16
// bits of each position, so they are stepped in 16-bit lanes laid out as the filter takes them.
// NOTE: an opaque sample over anything is the sample itself (255 - 255 keeps nothing of the
// pixel below), so a step whose eight samples are all opaque does not read the target.
template <class Span> [[gnu::target("avx2")]] int overEightAvx2(Pixel* dst, int count, Span& s) {
    if (count <= 0) return 0;
    // Texel indexes are 32-bit lanes: every row the span reads must lie within their reach.
    const std::int32_t rowFirst = std::int32_t(s.y) >> 16;
    const std::int32_t rowLast = std::int32_t(s.y + std::uint32_t(count - 1) * s.dy) >> 16;
    if ((std::int64_t(std::max(rowFirst, rowLast)) + 2) * std::int64_t(s.stride) > INT32_MAX) return 0;

    EightPositionsAvx2 positions(s);
    const U16x4 t = s.tint.factors;
    EightStepAvx2 w;
    w.tint = _mm256_setr_epi16(t[0], t[1], t[2], t[3], t[0], t[1], t[2], t[3], t[0], t[1], t[2], t[3], t[0],
                               t[1], t[2], t[3]);
    const Pixel* const top = s.origin;
    const Pixel* const bottom = s.origin + s.stride;
    const __m256i all = _mm256_set1_epi32(-1);
    std::int32_t at[8];
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        positions.next(at, all, w);
        if constexpr (Span::kTinted)
            overEightStepAvx2<true, false>(dst + i, top, bottom, at, w, all);
        else
            overEightStepAvx2<false, false>(dst + i, top, bottom, at, w, all);
    }
    if (i < count) {
        const __m256i left = _mm256_set1_epi32(count - i);
        positions.next(at, _mm256_cmpgt_epi32(left, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7)), w);
        const __m256i mask = _mm256_cmpgt_epi32(left, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        if constexpr (Span::kTinted)
            overEightStepAvx2<true, true>(dst + i, top, bottom, at, w, mask);
        else
            overEightStepAvx2<false, true>(dst + i, top, bottom, at, w, mask);
    }
    s.advance(count);
    return count;
}

// The column span's loop, eight pixels a step: texels side by side along the row, so each step
// is one load above and one below (turned round when the span runs right to left), mixed with
// the row's one weight as mixPairsAvx2 does it. Then "over" as overEightAvx2 draws it.
template <bool Tinted, bool Masked>
BRIMWELL_AVX2 void overColumnStepAvx2(Pixel* dst, const Pixel* first, std::ptrdiff_t stride, int step,
                                      __m256i fy2, __m256i tint, __m256i mask) {
    // Running right to left, the eight texels are those from first - 7 up to first.
    const Pixel* at = step > 0 ? first : first - 7;
    const __m256i turn = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i loadMask = step > 0 ? mask : _mm256_permutevar8x32_epi32(mask, turn);
    __m256i above = loadEightAvx2<Masked>(at, loadMask), below = loadEightAvx2<Masked>(at + stride, loadMask);
    if (step < 0) {
        above = _mm256_permutevar8x32_epi32(above, turn);
        below = _mm256_permutevar8x32_epi32(below, turn);
    }
    const __m256i any = _mm256_or_si256(above, below);
    if (_mm256_testz_si256(any, any)) return;
    // Unpacking the low halves gives pixels 0, 1, 4, 5, the high halves 2, 3, 6, 7.
    overStoreAvx2<Tinted, Masked>(dst, mixPairsAvx2(_mm256_unpacklo_epi8(below, above), fy2),
                                  mixPairsAvx2(_mm256_unpackhi_epi8(below, above), fy2), tint, mask);
}

template <class Span> [[gnu::target("avx2")]] int overColumnAvx2(Pixel* dst, int count, Span& s) {
    const __m256i fy2 = _mm256_set1_epi16(std::int16_t(2 * s.fy));
    const U16x4 t = s.tint.factors;
    const __m256i tint = _mm256_setr_epi16(t[0], t[1], t[2], t[3], t[0], t[1], t[2], t[3], t[0], t[1], t[2],
                                           t[3], t[0], t[1], t[2], t[3]);
    const std::ptrdiff_t stride = std::ptrdiff_t(s.stride);
    const __m256i all = _mm256_set1_epi32(-1);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        overColumnStepAvx2<Span::kTinted, false>(dst + i, s.top + std::ptrdiff_t(i) * s.step, stride, s.step,
                                                 fy2, tint, all);
    if (i < count) {
        const __m256i mask =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        overColumnStepAvx2<Span::kTinted, true>(dst + i, s.top + std::ptrdiff_t(i) * s.step, stride, s.step,
                                                fy2, tint, mask);
    }
    s.advance(count);
    return count;
}
#undef BRIMWELL_AVX2
#endif

const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Which loops draw; tests choose the narrower ones to hold them against the widest.
SpanLoops spanLoops = SpanLoops::Widest;

#if defined(__x86_64__) || defined(__i386__)
// (t + (t >> 8)) >> 8 in 16-bit lanes: for t = x f + 128, x f / 255 correctly rounded.
[[gnu::target("avx2")]] inline __m256i divide255(__m256i t) {
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Where samples at `x`, `y` (16.16) find their texels, in texels from texel (0, 0).
[[gnu::target("avx2")]] inline __m256i texelOffsets(__m256i x, __m256i y, __m256i stride) {
    return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(y, 16), stride), _mm256_srai_epi32(x, 16));
}

// Eight pixels `d` erased by samples at `x`, `y` whose four alphas are `block`: the sums of
// eraseFourAtATime, lane for lane.
template <bool Tinted>
[[gnu::target("avx2")]] inline __m256i erasedEight(__m256i d, __m256i block, __m256i x, __m256i y,
                                                   std::uint32_t opacity) {
    const __m256i byteLanes = _mm256_set1_epi32(int(kLanes)), lowByte = _mm256_set1_epi32(0xFF);
    const __m256i half = _mm256_set1_epi16(128);
    // Across: each word's halves are its sample's upper and lower rows, filtered.
    __m256i fx = _mm256_and_si256(_mm256_srli_epi32(x, 8), lowByte);
    fx = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
    const __m256i left = _mm256_and_si256(block, byteLanes);
    const __m256i right = _mm256_and_si256(_mm256_srli_epi32(block, 8), byteLanes);
    const __m256i across = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(left, _mm256_sub_epi16(_mm256_set1_epi16(256), fx)),
                         _mm256_mullo_epi16(right, fx)),
        8);
    // Down: one multiply-add of the two rows by 256 - fy and fy.
    const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(y, 8), lowByte);
    const __m256i weights =
        _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(256), fy), _mm256_slli_epi32(fy, 16));
    __m256i a = _mm256_srli_epi32(_mm256_madd_epi16(across, weights), 8);
    if constexpr (Tinted)
        a = divide255(_mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_set1_epi32(int(opacity))), half));
    __m256i keep = _mm256_sub_epi32(_mm256_set1_epi32(255), a);
    keep = _mm256_or_si256(keep, _mm256_slli_epi32(keep, 16));
    const __m256i rb =
        divide255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, byteLanes), keep), half));
    const __m256i ag = divide255(_mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(d, 8), byteLanes), keep), half));
    return _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
}

// Erasing eight pixels a step, each sample's four alphas one gathered word; the last few
// pixels of the span are one step with the lanes past its end masked off (neither read nor
// written).
template <class Span> [[gnu::target("avx2")]] int eraseEightAvx2(Pixel* dst, int count, Span& s) {
    const int* blocks = reinterpret_cast<const int*>(s.blockOrigin);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i x = _mm256_add_epi32(_mm256_set1_epi32(int(s.x)),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(int(s.dx))));
    __m256i y = _mm256_add_epi32(_mm256_set1_epi32(int(s.y)),
                                 _mm256_mullo_epi32(lanes, _mm256_set1_epi32(int(s.dy))));
    const __m256i stepX = _mm256_set1_epi32(int(8 * s.dx)), stepY = _mm256_set1_epi32(int(8 * s.dy));
    const __m256i stride = _mm256_set1_epi32(int(s.stride));
    int i = 0;
    for (; i + 8 <= count; i += 8, x = _mm256_add_epi32(x, stepX), y = _mm256_add_epi32(y, stepY)) {
        __m256i* at = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(at);
        if (_mm256_testz_si256(d, d)) continue; // already clear
        const __m256i block = _mm256_i32gather_epi32(blocks, texelOffsets(x, y, stride), 4);
        if (_mm256_testz_si256(block, block)) continue; // the stamp is clear there
        _mm256_storeu_si256(at, erasedEight<Span::kTinted>(d, block, x, y, s.tint.opacity));
    }
    if (i < count) {
        const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
        int* at = reinterpret_cast<int*>(dst + i);
        const __m256i d = _mm256_maskload_epi32(at, live);
        if (!_mm256_testz_si256(d, d)) {
            const __m256i block = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), blocks,
                                                              texelOffsets(x, y, stride), live, 4);
            if (!_mm256_testz_si256(block, block))
                _mm256_maskstore_epi32(at, live, erasedEight<Span::kTinted>(d, block, x, y, s.tint.opacity));
        }
        i = count;
    }
    s.x += std::uint32_t(i) * s.dx;
    s.y += std::uint32_t(i) * s.dy;
    return i;
}
#endif

// The vector loops erasing may use, widest first; returns the pixels they did.
template <class Span> int eraseVectors(Pixel* dst, int count, Span& s) {
    if (spanLoops == SpanLoops::OnePixel) return 0;
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHasAvx2 && spanLoops == SpanLoops::Widest) i = eraseEightAvx2(dst, count, s);
#endif
    return i + eraseFourAtATime(dst + i, count - i, s);
}

template <class Span> constexpr bool isFree() {
    if constexpr (requires { Span::kFree; })
        return Span::kFree;
    else
        return false;
}

template <class Span> constexpr bool isColumn() {
    if constexpr (requires { Span::kColumn; })
        return Span::kColumn;
    else
        return false;
}

template <BlendKind K, class SpanSource>
void blendSpan(Pixel* dst, int count, SpanSource& src, const GenericBlend& generic) {
    int i = 0;
    if constexpr (K == BlendKind::Erase && isFree<SpanSource>()) i = eraseVectors(dst, count, src);
    if constexpr (K == BlendKind::Over && isFree<SpanSource>()) {
#if defined(__x86_64__) || defined(__i386__)
        if (kHasAvx2 && spanLoops == SpanLoops::Widest) {
#if defined(__x86_64__)
            i = overEightAvx2(dst, count, src);
#endif
            i += overFourAvx2(dst + i, count - i, src);
        }
#endif
        if (spanLoops != SpanLoops::OnePixel) i += overTwoAtATime(dst + i, count - i, src);
    }
    if constexpr (K == BlendKind::Over && isColumn<SpanSource>()) {
#if defined(__x86_64__)
        if (kHasAvx2 && spanLoops == SpanLoops::Widest) i = overColumnAvx2(dst, count, src);
#endif
        if (spanLoops != SpanLoops::OnePixel) i += overColumnTwoAtATime(dst + i, count - i, src);
    }
    for (; i < count; ++i) {
        if constexpr (K == BlendKind::Erase) {
            // Strokes go over the same pixels again and again: once clear, a pixel stays so.
            if (dst[i] == 0) {
                src.skip();
                continue;
            }
            // Branch-free: 255 - sa is 0 for an opaque stamp texel and 255 for a clear one.
            dst[i] = mulPixel(dst[i], 255 - src.nextAlpha());
        } else {
            U16x4 s = src.next();
            if constexpr (K == BlendKind::Over) {
                std::uint32_t sa = s[3];
                if (sa == 255)
                    dst[i] = narrow(s);
                else if (sa)
                    dst[i] = narrow(s + mulLanes(widen(dst[i]), splat(255 - sa)));
            } else if constexpr (K == BlendKind::Add) {
                if (s[3]) dst[i] = addSaturated(narrow(s), dst[i]);
            } else if constexpr (K == BlendKind::Copy) {
                dst[i] = narrow(s);
            } else {
                dst[i] = blendGeneric(narrow(s), dst[i], generic);
            }
        }
    }
}

template <class Span> constexpr bool copyable() {
    if constexpr (requires { Span::kCopyable; })
        return Span::kCopyable;
    else
        return false;
}

// The boxes a quad is drawn inside: the whole of its bounds, or a list of disjoint boxes;
// and, when `owners` is set, only the pixels no later quad than `self` owns.
struct Clips {
    const std::vector<PixelBox>* boxes = nullptr; // null: no clipping
    const Owners* owners = nullptr;
    Owners::Owner self = 0;
};

// The first column of [x, end) that a quad after `self` owns (`Hidden`) or does not own
// (end when there is none). Reads up to seven cells past `end`: the cells are padded.
template <bool Hidden> inline int firstWhere(const Owners::Owner* owner, int x, int end, Owners::Owner self) {
    for (; x < end; x += 8) {
        U8x8 v;
        std::memcpy(&v, owner + x, sizeof v);
        U8x8 hidden = U8x8(v > self);
        std::uint64_t bits;
        std::memcpy(&bits, &hidden, sizeof bits);
        if (!Hidden) bits = ~bits;
        if (bits) return std::min(end, x + std::countr_zero(bits) / 8);
    }
    return end;
}
inline std::uint64_t lowBits(int n) {
    return n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
}

// Bit k set when column x + k is not owned by a quad after `self`, for k below n (at most 64).
inline std::uint64_t shownBits(const Owners::Owner* owner, int x, int n, Owners::Owner self) {
    std::uint64_t bits = 0;
    for (int k = 0; k < n; k += 8) {
        U8x8 v;
        std::memcpy(&v, owner + x + k, sizeof v);
        U8x8 hidden = U8x8(v > self);
        std::uint64_t bytes;
        std::memcpy(&bytes, &hidden, sizeof bytes);
        // The top bit of each byte, gathered into the top byte.
        const std::uint64_t eight = ((~bytes & 0x8080808080808080ull) * 0x0002040810204081ull) >> 56;
        bits |= eight << k;
    }
    return bits & lowBits(n);
}

inline int firstShown(const Owners::Owner* owner, int x, int end, Owners::Owner self) {
    return firstWhere<false>(owner, x, end, self);
}
inline int firstHidden(const Owners::Owner* owner, int x, int end, Owners::Owner self) {
    return firstWhere<true>(owner, x, end, self);
}

// NOTE: clipping never changes how a row's span is set up (that always starts from the
// quad's own bounds); the span is only advanced to the clip's first column, so a pixel
// drawn inside a clip is exactly the pixel drawn without one.
template <BlendKind K, class Rows>
PixelBox rasterise(Surface& target, const Mapping& m, const Rows& rows, const GenericBlend& generic,
                   bool copyRows, Clips clips) {
    PixelBox touched;
    const double inverseU = m.u.cx == 0 ? 0 : 1 / m.u.cx, inverseV = m.v.cx == 0 ? 0 : 1 / m.v.cx;
    // Drawn apart with owners and without, so that the plain path stays as lean as it was.
    auto inside = [&]<bool Owned>(const PixelBox& clip) {
        const int clipX0 = clip.x0, clipX1 = clip.x1;
        const int yEnd = std::min(m.bounds.y1, clip.y1);
        for (int y = std::max(m.bounds.y0, clip.y0); y < yEnd; ++y) {
            double yc = y + 0.5;
            int lo = m.bounds.x0, hi = m.bounds.x1;
            narrowSpan(m.u.cx, inverseU, m.u.at(0.5, yc), m.u0, m.u1, lo, hi);
            narrowSpan(m.v.cx, inverseV, m.v.at(0.5, yc), m.v0, m.v1, lo, hi);
            // Setting a row up only ever narrows it further.
            if (lo >= hi || hi <= clipX0 || lo >= clipX1) continue;
            const Owners::Owner* owner = Owned ? clips.owners->row(y) : nullptr;
            // The first column shown (setting the row up never moves its start past it).
            int shown = 0;
            // A row of up to 64 columns is looked at once, as one bit a column from `base`.
            const int base = std::max(lo, clipX0);
            std::uint64_t bits = 0;
            bool asBits = false;
            if constexpr (Owned) {
                const int n = std::min(hi, clipX1) - base;
                asBits = n <= 64;
                if (asBits) {
                    bits = shownBits(owner, base, n, clips.self);
                    if (!bits) continue;
                } else {
                    shown = firstShown(owner, base, base + n, clips.self);
                    if (shown >= base + n) continue;
                }
            }
            rows.run(lo, hi, y, [&](auto& span) {
                const int first = std::max(lo, clipX0), end = std::min(hi, clipX1);
                if (first >= end) return;
                int at = lo; // the column the span stands at
                auto draw = [&](int from, int to) {
                    if (from > at) span.advance(from - at);
                    at = to;
                    Pixel* dst = target.row(y) + from;
                    touched.include({from, y, to, y + 1});
                    if constexpr (copyable<std::remove_reference_t<decltype(span)>>()) {
                        if (copyRows) {
                            std::memcpy(dst, span.p, std::size_t(to - from) * sizeof(Pixel));
                            span.advance(to - from);
                            return;
                        }
                    }
                    blendSpan<K>(dst, to - from, span, generic);
                };
                // Hidden pixels may be drawn too (a later quad paints them over): short
                // hidden gaps are drawn through rather than stepped around.
                constexpr int kBridged = 8;
                if (asBits) {
                    std::uint64_t left = bits & ~lowBits(first - base) & lowBits(end - base);
                    while (left) {
                        const int a = std::countr_zero(left);
                        int b = a + std::countr_one(left >> a);
                        while (b < 64) {
                            const std::uint64_t after = left & ~lowBits(b);
                            if (!after || std::countr_zero(after) - b > kBridged) break;
                            const int next = std::countr_zero(after);
                            b = next + std::countr_one(after >> next);
                        }
                        draw(base + a, base + b);
                        left &= ~lowBits(b);
                    }
                    return;
                }
                for (int x = Owned ? firstShown(owner, std::max(first, shown), end, clips.self) : first;
                     x < end;) {
                    int to = end, next = end;
                    if constexpr (Owned) {
                        to = firstHidden(owner, x, end, clips.self);
                        next = firstShown(owner, to, end, clips.self);
                        while (next < end && next - to <= kBridged) {
                            to = firstHidden(owner, next, end, clips.self);
                            next = firstShown(owner, to, end, clips.self);
                        }
                    }
                    draw(x, to);
                    x = next;
                }
            });
        }
    };
    auto drawInside = [&](const PixelBox& clip) {
        if (clips.owners)
            inside.template operator()<true>(clip);
        else
            inside.template operator()<false>(clip);
    };
    if (!clips.boxes) {
        drawInside(m.bounds);
        return touched;
    }
    for (const PixelBox& clip : *clips.boxes)
        if (clip.x0 < m.bounds.x1 && clip.x1 > m.bounds.x0 && clip.y0 < m.bounds.y1 && clip.y1 > m.bounds.y0)
            drawInside(clip);
    return touched;
}

template <BlendKind K>
PixelBox drawWith(Surface& target, const Surface* source, const Quad& q, const Mapping& m,
                  const Region& region, const Tint& tint, bool tinted, const GenericBlend& generic,
                  Clips clips) {
    if (!source) {
        SolidRows rows{widen(premultiply(q.color))};
        return rasterise<K>(target, m, rows, generic, false, clips);
    }
    // A picture placed through a chain of float transforms (a squeezed layer undone by its
    // child's stretch) lands a few millionths of a texel off the centres; within a thousandth
    // the nearest texel is the same one and bilinear weights would round away, so it copies.
    constexpr double kTexelEps = 1e-3;
    // NOTE: the default tolerance is written out: GCC refuses a local constant in a lambda's
    // default argument.
    auto near = [](double v, double want, double eps = 1e-7) { return std::abs(v - want) < eps; };
    auto halfTexel = [&](double v) { return near(v - std::floor(v), 0.5, kTexelEps); };
    bool aligned = (near(m.tx.cx, 1) || near(m.tx.cx, -1)) && near(m.tx.cy, 0) && near(m.ty.cx, 0) &&
                   (near(m.ty.cy, 1) || near(m.ty.cy, -1)) && halfTexel(m.tx.at(0.5, 0.5)) &&
                   halfTexel(m.ty.at(0.5, 0.5));
    auto run = [&]<bool Tinted>() {
        if (aligned) {
            AlignedRows<Tinted> rows;
            rows.texture = source;
            rows.region = region;
            rows.m = &m;
            rows.step = m.tx.cx > 0 ? 1 : -1;
            rows.tint = tint;
            bool copy = !Tinted && rows.step == 1 &&
                        (K == BlendKind::Copy || (K == BlendKind::Over && source->opaque));
            return rasterise<K>(target, m, rows, generic, copy, clips);
        }
        BilinearRows<Tinted> rows;
        rows.texture = source;
        rows.region = region;
        rows.wholeTexture = region.x0 == 0 && region.y0 == 0 && region.x1 == source->width - 1 &&
                            region.y1 == source->height - 1;
        rows.m = &m;
        if constexpr (K == BlendKind::Erase) {
            rows.alphaOrigin = source->alphaRow(0);
            rows.blockOrigin = source->alphaBlockRow(0);
        }
        // Inside a span every sample lies in the picture, so a step beyond the texture's
        // size only happens on one-pixel spans; bounding it keeps the fixed point in range.
        double limit = double(std::max(source->width, source->height)) + 1;
        rows.stepX = BilinearRows<Tinted>::fixed(std::clamp(m.tx.cx, -limit, limit));
        rows.stepY = BilinearRows<Tinted>::fixed(std::clamp(m.ty.cx, -limit, limit));
        rows.tint = tint;
        return rasterise<K>(target, m, rows, generic, false, clips);
    };
    return tinted ? run.template operator()<true>() : run.template operator()<false>();
}

} // namespace

Pixel premultiply(Rgba c) {
    return pack(mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a), c.a);
}

namespace {

// 2^24 / a rounded up: for x below 2^16, (x * kReciprocals[a]) >> 24 is x / a rounded down,
// exactly (the error, under x / 2^24, stays below 1 / a for every a up to 256).
constexpr auto kReciprocals = [] {
    std::array<std::uint64_t, 256> r{};
    for (std::uint64_t a = 1; a < 256; ++a)
        r[a] = ((std::uint64_t(1) << 24) + a - 1) / a;
    return r;
}();

} // namespace

Rgba unpremultiply(Pixel p) {
    std::uint32_t a = alphaOf(p);
    if (a == 255)
        return {std::uint8_t(channel(p, 0)), std::uint8_t(channel(p, 1)), std::uint8_t(channel(p, 2)), 255};
    if (a == 0) return {};
    // (c * 255 + a / 2) / a, without dividing.
    const std::uint64_t reciprocal = kReciprocals[a];
    auto straight = [&](int i) {
        return std::uint8_t(std::min<std::uint64_t>(255, ((channel(p, i) * 255 + a / 2) * reciprocal) >> 24));
    };
    return {straight(0), straight(1), straight(2), std::uint8_t(a)};
}

Surface::Surface(int w, int h, Pixel fillValue) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    stride = w + 2;
    pixels.assign(std::size_t(stride) * std::size_t(h + 2), fillValue);
    opaque = alphaOf(fillValue) == 255;
}

const std::uint8_t* Surface::alphaRow(int y) const {
    if (!alphaValid) {
        const std::size_t n = pixels.size(), across = std::size_t(stride);
        alpha.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            alpha[i] = std::uint8_t(alphaOf(pixels[i]));
        alphaBlocks.resize(n);
        auto at = [&](std::size_t i) { return i < n ? std::uint32_t(alpha[i]) : 0u; };
        for (std::size_t i = 0; i < n; ++i)
            alphaBlocks[i] = at(i) | at(i + 1) << 8 | at(i + across) << 16 | at(i + across + 1) << 24;
        alphaValid = true;
    }
    return alpha.data() + std::ptrdiff_t(y + 1) * stride + 1;
}

const std::uint32_t* Surface::alphaBlockRow(int y) const {
    alphaRow(y);
    return alphaBlocks.data() + std::ptrdiff_t(y + 1) * stride + 1;
}

void inkBox(const Surface& s, int& x0, int& y0, int& x1, int& y1) {
    if (!s.inkValid) {
        int box[4] = {s.width, s.height, 0, 0};
        for (int y = 0; y < s.height; ++y) {
            const Pixel* r = s.row(y);
            int first = 0;
            while (first < s.width && r[first] == 0)
                ++first;
            if (first == s.width) continue;
            int last = s.width - 1;
            while (r[last] == 0)
                --last;
            box[0] = std::min(box[0], first);
            box[2] = std::max(box[2], last + 1);
            box[1] = std::min(box[1], y);
            box[3] = y + 1;
        }
        std::copy(std::begin(box), std::end(box), s.ink);
        s.inkValid = true;
    }
    x0 = s.ink[0];
    y0 = s.ink[1];
    x1 = s.ink[2];
    y1 = s.ink[3];
}

namespace {

// Cells of rows r and r + 1 (solid runs already made) are grouped down the picture while the
// columns opaque in all of them stay at least three quarters as wide as where the group began.
void findOpaqueBlocks(const Surface& s) {
    s.blocks.clear();
    constexpr int kMinWidth = 2, kMostRows = 64, kMinCells = 32;
    auto cells = [&](int r, int& a, int& b) {
        a = std::max(s.solid[2 * std::size_t(r)], s.solid[2 * std::size_t(r) + 2]);
        b = std::min(s.solid[2 * std::size_t(r) + 1], s.solid[2 * std::size_t(r) + 3]) - 1;
    };
    for (int r = 0; r + 1 < s.height;) {
        int a, b;
        cells(r, a, b);
        if (b - a < kMinWidth) {
            ++r;
            continue;
        }
        const int wanted = std::max(kMinWidth, (3 * (b - a) + 3) / 4);
        int end = r + 1;
        while (end + 1 < s.height && end - r < kMostRows) {
            int na, nb;
            cells(end, na, nb);
            na = std::max(na, a);
            nb = std::min(nb, b);
            if (nb - na < wanted) break;
            a = na;
            b = nb;
            ++end;
        }
        // Slivers hide too little to pay for finding what they hide.
        if ((b - a) * (end - r) >= kMinCells) s.blocks.insert(s.blocks.end(), {a, r, b, end});
        r = end;
    }
}

} // namespace

const int* solidRuns(const Surface& s) {
    if (!s.solidValid) {
        s.solid.assign(std::size_t(std::max(s.height, 0)) * 2, 0);
        for (int y = 0; y < s.height; ++y) {
            const Pixel* r = s.row(y);
            int best = 0;
            for (int x = 0; x < s.width;) {
                if (alphaOf(r[x]) != 255) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < s.width && alphaOf(r[end]) == 255)
                    ++end;
                if (end - x > best) {
                    best = end - x;
                    s.solid[2 * std::size_t(y)] = x;
                    s.solid[2 * std::size_t(y) + 1] = end;
                }
                x = end;
            }
        }
        findOpaqueBlocks(s);
        s.solidValid = true;
    }
    return s.solid.data();
}

const std::vector<int>& opaqueBlocks(const Surface& s) {
    solidRuns(s);
    return s.blocks;
}

void refreshBorder(Surface& s) {
    if (s.pixels.empty()) return;
    for (int y = 0; y < s.height; ++y) {
        Pixel* r = s.row(y);
        r[-1] = r[0];
        r[s.width] = r[s.width - 1];
    }
    std::memcpy(s.row(-1) - 1, s.row(0) - 1, std::size_t(s.stride) * sizeof(Pixel));
    std::memcpy(s.row(s.height) - 1, s.row(s.height - 1) - 1, std::size_t(s.stride) * sizeof(Pixel));
    s.borderStale = false;
    s.alphaValid = false;
    s.inkValid = false;
    s.solidValid = false;
}

Surface premultipliedCopy(const Image& image) {
    Surface out(image.width(), image.height());
    const std::uint8_t* in = image.data();
    bool opaque = true;
    for (int y = 0; y < out.height; ++y) {
        Pixel* row = out.row(y);
        for (int x = 0; x < out.width; ++x, in += 4) {
            std::uint32_t a = in[3];
            opaque = opaque && a == 255;
            row[x] = a == 255 ? pack(in[0], in[1], in[2], 255)
                              : pack(mul255(in[0], a), mul255(in[1], a), mul255(in[2], a), a);
        }
    }
    out.opaque = opaque && !out.pixels.empty();
    refreshBorder(out);
    return out;
}

void writeStraight(const Surface& surface, const PixelBox& box, Image& out) {
    if (out.width() != surface.width || out.height() != surface.height)
        out = Image(surface.width, surface.height);
    PixelBox b{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, surface.width),
               std::min(box.y1, surface.height)};
    if (b.empty()) return;
    for (int y = b.y0; y < b.y1; ++y) {
        const Pixel* src = surface.row(y) + b.x0;
        std::uint8_t* dst =
            out.data() + (std::size_t(y) * std::size_t(surface.width) + std::size_t(b.x0)) * 4;
        // A frame cleared opaque and drawn over stays opaque: its rows read the same either way.
        if (surface.opaque) {
            std::memcpy(dst, src, std::size_t(b.x1 - b.x0) * sizeof(Pixel));
            continue;
        }
        // Opaque pixels read the same either way and clear ones are all zeros (premultiplied):
        // only partly clear ones need dividing. Four at a time, a run of either is a copy.
        constexpr std::uint64_t kAlphas = 0xFF000000FF000000u;
        const int count = b.x1 - b.x0;
        for (int x = 0; x < count;) {
            if (x + 4 <= count) {
                std::uint64_t words[2];
                std::memcpy(words, src + x, sizeof words);
                if ((words[0] | words[1]) == 0 || (words[0] & words[1] & kAlphas) == kAlphas) {
                    std::memcpy(dst + 4 * x, words, sizeof words);
                    x += 4;
                    continue;
                }
            }
            for (const int end = std::min(count, x + 4); x < end; ++x) {
                Pixel p = src[x];
                std::uint32_t a = alphaOf(p);
                if (a == 0) {
                    p = 0;
                } else if (a != 255) {
                    Rgba c = unpremultiply(p);
                    p = pack(c.r, c.g, c.b, c.a);
                }
                std::memcpy(dst + 4 * x, &p, sizeof p);
            }
        }
    }
}

void fill(Surface& target, Pixel value) {
    std::fill(target.pixels.begin(), target.pixels.end(), value); // the border too
    target.opaque = alphaOf(value) == 255;
    target.borderStale = false;
    target.alphaValid = false;
    target.inkValid = false;
    target.solidValid = false;
}

namespace {

// Everything about one quad that does not depend on where it is clipped.
struct Plan {
    BlendKind kind = BlendKind::Nothing;
    Mapping m;
    Region region;
    Tint tint;
    bool tinted = false;
};

// False when the quad draws nothing into `target`.
bool planQuad(const Surface& target, const Surface* source, const Quad& q, ColorMask mask, Plan& p) {
    p.kind = classify(q.blend, mask);
    if (p.kind == BlendKind::Nothing || target.pixels.empty()) return false;
    if (source && source->pixels.empty()) return false;
    if (!setUpMapping(q, target.width, target.height, source != nullptr, p.m)) return false;
    if (source) {
        p.region = regionOf(q.source, *source);
        if (p.region.empty()) return false;
        const Rgba& c = q.color;
        p.tint.opacity = c.a;
        p.tint.factors = U16x4{std::uint16_t(mul255(c.r, c.a)), std::uint16_t(mul255(c.g, c.a)),
                               std::uint16_t(mul255(c.b, c.a)), std::uint16_t(c.a)};
        p.tinted = c != Rgba{255, 255, 255, 255};
    }
    bool clearAddsNothing =
        p.kind == BlendKind::Over || p.kind == BlendKind::Add || p.kind == BlendKind::Erase;
    if (clearAddsNothing && q.color.a == 0) return false;
    if (clearAddsNothing && source && !source->opaque && !trimToInk(q, *source, target.height, p.m))
        return false;
    return true;
}

PixelBox drawPlanned(Surface& target, const Surface* source, const Quad& q, ColorMask mask, const Plan& p,
                     Clips clips) {
    GenericBlend generic{q.blend, mask};
    auto with = [&]<BlendKind K>() {
        return drawWith<K>(target, source, q, p.m, p.region, p.tint, p.tinted, generic, clips);
    };
    PixelBox touched;
    switch (p.kind) {
    case BlendKind::Over:
        touched = with.template operator()<BlendKind::Over>();
        break;
    case BlendKind::Add:
        touched = with.template operator()<BlendKind::Add>();
        break;
    case BlendKind::Erase:
        touched = with.template operator()<BlendKind::Erase>();
        break;
    case BlendKind::Copy:
        touched = with.template operator()<BlendKind::Copy>();
        break;
    case BlendKind::Generic:
        touched = with.template operator()<BlendKind::Generic>();
        break;
    case BlendKind::Nothing:
        break;
    }
    // Only drawing "over" keeps an opaque surface opaque for sure.
    if (!touched.empty() && p.kind != BlendKind::Over) target.opaque = false;
    if (!touched.empty()) {
        target.borderStale = true;
        target.alphaValid = false;
        target.inkValid = false;
        target.solidValid = false;
    }
    return touched;
}

} // namespace

void useSpanLoops(SpanLoops loops) {
    spanLoops = loops;
}

PixelBox quadBounds(const Surface& target, const Surface* source, const Quad& q, ColorMask mask) {
    Plan p;
    return planQuad(target, source, q, mask, p) ? p.m.bounds : PixelBox{};
}

PixelBox drawQuad(Surface& target, const Surface* source, const Quad& q, ColorMask mask) {
    Plan p;
    if (!planQuad(target, source, q, mask, p)) return {};
    return drawPlanned(target, source, q, mask, p, {});
}

PixelBox drawQuadInside(Surface& target, const Surface* source, const Quad& q, ColorMask mask,
                        const std::vector<PixelBox>& clips) {
    Plan p;
    if (clips.empty() || !planQuad(target, source, q, mask, p)) return {};
    return drawPlanned(target, source, q, mask, p, {&clips});
}

void opaqueCover(const Surface& target, const Surface* source, const Quad& q, ColorMask mask,
                 std::vector<PixelBox>& out) {
    const Affine& t = q.toTarget;
    if (!source || q.sourceRotated || t.b != 0 || t.c != 0 || q.color != Rgba{255, 255, 255, 255}) return;
    Plan p;
    if (!planQuad(target, source, q, mask, p) || p.kind != BlendKind::Over) return;
    const Mapping& m = p.m;
    if (m.tx.cy != 0 || m.ty.cx != 0 || m.tx.cx == 0 || m.ty.cy == 0) return;
    // A filtered sample at texel coordinate c reads texels floor(c - 1/2) and the one after it,
    // a copied one texel floor(c): both lie in [a, b) when c is in [a + 1/2, b - 1/2]. A
    // quarter texel to spare, and a pixel less at each end of a row of the box, keeps fixed
    // point rounding out of the question; so does keeping inside the source rectangle.
    constexpr double kMargin = 0.25;
    constexpr int kBand = 8; // rows of pixels a box
    const Rect& r = q.source;
    const double edgeX0 = std::max(double(r.minX()), double(p.region.x0)) + kMargin;
    const double edgeX1 = std::min(double(r.maxX()), double(p.region.x1) + 1) - kMargin;
    const double edgeY0 = std::max(double(r.minY()), double(p.region.y0)) + kMargin;
    const double edgeY1 = std::min(double(r.maxY()), double(p.region.y1) + 1) - kMargin;
    const int* runs = solidRuns(*source);
    for (int y0 = m.bounds.y0; y0 < m.bounds.y1; y0 += kBand) {
        const int y1 = std::min(y0 + kBand, m.bounds.y1);
        double ta = m.ty.at(0, y0 + 0.5), tb = m.ty.at(0, y1 - 0.5);
        if (ta > tb) std::swap(ta, tb);
        if (!(ta >= edgeY0 && tb <= edgeY1)) continue;
        const int row0 = int(std::floor(ta - 0.5 - kMargin)), row1 = int(std::floor(tb - 0.5 + kMargin)) + 1;
        if (row0 < 0 || row1 >= source->height) continue;
        int a = 0, b = source->width;
        for (int row = row0; row <= row1 && a < b; ++row) {
            a = std::max(a, runs[2 * row]);
            b = std::min(b, runs[2 * row + 1]);
        }
        const double low = std::max(a + 0.5 + kMargin, edgeX0), high = std::min(b - 0.5 - kMargin, edgeX1);
        if (!(low < high)) continue;
        // Pixel centres x + 1/2 whose texel coordinates fall in [low, high].
        double xa = (low - m.tx.c0) / m.tx.cx, xb = (high - m.tx.c0) / m.tx.cx;
        if (xa > xb) std::swap(xa, xb);
        if (!(std::isfinite(xa) && std::isfinite(xb))) continue;
        const int first = int(std::clamp(std::ceil(xa - 0.5), -1.0, 1e8)) + 1;
        const int last = int(std::clamp(std::floor(xb - 0.5), -1.0, 1e8)) - 1;
        PixelBox box{std::max(first, m.bounds.x0), y0, std::min(last + 1, m.bounds.x1), y1};
        if (!box.empty()) out.push_back(box);
    }
}

namespace {

void fillOwner(Owners::Owner* cells, int count, Owners::Owner owner) {
    std::memset(cells, owner, std::size_t(count));
}

} // namespace

void Owners::resize(int w, int h) {
    if (w == width && h == height) return;
    width = std::max(w, 0);
    height = std::max(h, 0);
    cells.assign(std::size_t(width) * std::size_t(height) + kPadding, 0);
    marked = {};
}

void Owners::reset() {
    for (int y = marked.y0; y < marked.y1; ++y)
        std::fill(row(y) + marked.x0, row(y) + marked.x1, Owner(0));
    marked = {};
}

bool markOpaque(const Surface& target, const Surface* source, const Quad& q, ColorMask mask,
                Owners::Owner owner, const PixelBox& limit, Owners& owners) {
    if (!source || q.color.a != 255 || owners.width != target.width || owners.height != target.height)
        return false;
    Plan p;
    if (!planQuad(target, source, q, mask, p) || p.kind != BlendKind::Over) return false;
    const std::vector<int>& blocks = opaqueBlocks(*source);
    if (blocks.empty()) return false;
    const Mapping& m = p.m;
    const Linear &tx = m.tx, &ty = m.ty;
    const double det = tx.cx * ty.cy - tx.cy * ty.cx;
    if (!(std::abs(det) > 1e-12) || !std::isfinite(det)) return false;
    const PixelBox area{std::max({limit.x0, m.bounds.x0, 0}), std::max({limit.y0, m.bounds.y0, 0}),
                        std::min({limit.x1, m.bounds.x1, target.width}),
                        std::min({limit.y1, m.bounds.y1, target.height})};
    if (area.empty()) return false;
    // A sample's position in 16.16 fixed point strays from the exact one by at most half a
    // unit at the start of a row and half a unit a step: under 0.07 texel over 8192 steps.
    constexpr double kStray = 0.07;
    constexpr int kShortest = 12;
    // A sample at texel coordinates (u, v) reads cell (floor(u - 1/2), floor(v - 1/2)); it
    // must also lie inside the quad's source rectangle and the texels the quad may read.
    const Rect& r = q.source;
    const double fromX = std::max(double(r.minX()), double(p.region.x0) + 0.5) + kStray;
    const double toX = std::min(double(r.maxX()), double(p.region.x1) + 0.5) - kStray;
    const double fromY = std::max(double(r.minY()), double(p.region.y0) + 0.5) + kStray;
    const double toY = std::min(double(r.maxY()), double(p.region.y1) + 0.5) - kStray;
    // Narrows [a, b] to the column centres xc with k xc + k0 within [low, high]; false when
    // none has.
    const double inverseU = tx.cx == 0 ? 0 : 1 / tx.cx, inverseV = ty.cx == 0 ? 0 : 1 / ty.cx;
    auto columns = [](double k, double inverseK, double k0, double low, double high, double& a, double& b) {
        if (k == 0) return k0 >= low && k0 <= high;
        double xa = (low - k0) * inverseK, xb = (high - k0) * inverseK;
        if (xa > xb) std::swap(xa, xb);
        a = std::max(a, xa);
        b = std::min(b, xb);
        return a <= b;
    };
    PixelBox marked;
    for (std::size_t i = 0; i + 3 < blocks.size(); i += 4) {
        const double u0 = std::max(blocks[i] + 0.5 + kStray, fromX);
        const double u1 = std::min(blocks[i + 2] + 0.5 - kStray, toX);
        const double v0 = std::max(blocks[i + 1] + 0.5 + kStray, fromY);
        const double v1 = std::min(blocks[i + 3] + 0.5 - kStray, toY);
        if (!(u0 < u1 && v0 < v1)) continue;
        // The block's rows: its corners taken back to the surface.
        double minY = INFINITY, maxY = -INFINITY;
        for (double u : {u0, u1})
            for (double v : {v0, v1}) {
                const double y = (tx.cx * (v - ty.c0) - ty.cx * (u - tx.c0)) / det;
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        if (!(std::isfinite(minY) && std::isfinite(maxY))) continue;
        const int rowFrom = int(std::clamp(std::floor(minY), double(area.y0), double(area.y1)));
        const int rowTo = int(std::clamp(std::ceil(maxY), double(area.y0), double(area.y1)));
        auto mark = [&](int y, double a, double b) {
            // Columns whose centre lies in [a, b], a millionth of a pixel inside.
            const int x0 = std::max(ceilInt(std::max(a, -2.0) - 0.5 + 1e-6), area.x0);
            const int x1 = std::min(floorInt(std::min(b, 1e8) - 0.5 - 1e-6) + 1, area.x1);
            // Shorter runs would be drawn through as gaps anyway.
            if (x1 - x0 < kShortest) return;
            fillOwner(owners.row(y) + x0, x1 - x0, owner);
            marked.include({x0, y, x1, y + 1});
        };
        if (tx.cx != 0 && ty.cx != 0) {
            // Turned: each end of the run is the nearer of two lines down the rows.
            const double first = rowFrom + 0.5;
            double ua = (u0 - tx.c0 - tx.cy * first) * inverseU, ub = (u1 - tx.c0 - tx.cy * first) * inverseU;
            double va = (v0 - ty.c0 - ty.cy * first) * inverseV, vb = (v1 - ty.c0 - ty.cy * first) * inverseV;
            if (ua > ub) std::swap(ua, ub);
            if (va > vb) std::swap(va, vb);
            const double uStep = -tx.cy * inverseU, vStep = -ty.cy * inverseV;
            for (int y = rowFrom; y < rowTo; ++y) {
                const double k = y - rowFrom;
                mark(y, std::max(ua + uStep * k, va + vStep * k), std::min(ub + uStep * k, vb + vStep * k));
            }
            continue;
        }
        for (int y = rowFrom; y < rowTo; ++y) {
            const double yc = y + 0.5;
            double a = double(area.x0), b = double(area.x1);
            if (!columns(tx.cx, inverseU, tx.cy * yc + tx.c0, u0, u1, a, b) ||
                !columns(ty.cx, inverseV, ty.cy * yc + ty.c0, v0, v1, a, b))
                continue;
            mark(y, a, b);
        }
    }
    owners.marked.include(marked);
    return !marked.empty();
}

PixelBox drawQuadUnder(Surface& target, const Surface* source, const Quad& q, ColorMask mask,
                       const std::vector<PixelBox>& clips, const Owners& owners, Owners::Owner self) {
    Plan p;
    if (clips.empty() || !planQuad(target, source, q, mask, p)) return {};
    const bool usable = owners.width == target.width && owners.height == target.height;
    return drawPlanned(target, source, q, mask, p, {&clips, usable ? &owners : nullptr, self});
}

bool pixelsReadingTexels(const Surface& target, const Quad& q, const PixelBox& texels, PixelBox& out) {
    out = {};
    if (texels.empty()) return true;
    const double w = q.size.width, h = q.size.height;
    if (!(w > 0 && h > 0)) return false;
    double u0, u1, v0, v1;
    if (!localBoxOfTexels(q, w, h, texels.x0, texels.y0, texels.x1, texels.y1, u0, u1, v0, v1)) return false;
    if (!(u0 < u1 && v0 < v1)) return true;
    double minX, maxX, minY, maxY;
    surfaceBoxOfLocal(q, target.height, u0, u1, v0, v1, minX, maxX, minY, maxY);
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)))
        return false;
    // A pixel more on each side keeps rounding at the edges out of the question.
    auto cut = [](double v, int size) { return int(std::clamp(v, -1.0, double(size) + 1)); };
    out.x0 = std::max(cut(std::floor(minX), target.width) - 1, 0);
    out.x1 = std::min(cut(std::ceil(maxX), target.width) + 1, target.width);
    out.y0 = std::max(cut(std::floor(minY), target.height) - 1, 0);
    out.y1 = std::min(cut(std::ceil(maxY), target.height) + 1, target.height);
    if (out.empty()) out = {};
    return true;
}

PixelBox differingBox(const Surface& a, const Surface& b) {
    PixelBox box;
    if (a.width != b.width || a.height != b.height)
        return {0, 0, std::max(a.width, b.width), std::max(a.height, b.height)};
    for (int y = 0; y < a.height; ++y) {
        const Pixel* ra = a.row(y);
        const Pixel* rb = b.row(y);
        if (std::memcmp(ra, rb, std::size_t(a.width) * sizeof(Pixel)) == 0) continue;
        int first = 0, last = a.width - 1;
        while (ra[first] == rb[first])
            ++first;
        while (ra[last] == rb[last])
            --last;
        box.include({first, y, last + 1, y + 1});
    }
    return box;
}

void fillBox(Surface& target, const PixelBox& box, Pixel value) {
    PixelBox b{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, target.width),
               std::min(box.y1, target.height)};
    if (b.empty()) return;
    for (int y = b.y0; y < b.y1; ++y)
        std::fill_n(target.row(y) + b.x0, b.x1 - b.x0, value);
    if (alphaOf(value) != 255) target.opaque = false;
    target.borderStale = true;
    target.alphaValid = false;
    target.inkValid = false;
    target.solidValid = false;
}

void copyBox(Surface& target, const Surface& source, const PixelBox& box) {
    PixelBox b{std::max(box.x0, 0), std::max(box.y0, 0), std::min({box.x1, target.width, source.width}),
               std::min({box.y1, target.height, source.height})};
    if (b.empty()) return;
    for (int y = b.y0; y < b.y1; ++y)
        std::memcpy(target.row(y) + b.x0, source.row(y) + b.x0, std::size_t(b.x1 - b.x0) * sizeof(Pixel));
    bool whole = b.x0 == 0 && b.y0 == 0 && b.x1 == target.width && b.y1 == target.height;
    target.opaque = whole ? source.opaque : target.opaque && source.opaque;
    target.borderStale = true;
    target.alphaValid = false;
    target.inkValid = false;
    target.solidValid = false;
}

} // namespace engine::raster
