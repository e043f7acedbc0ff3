#include "raster.h"

#include <cmath>
#include <cstring>

#include "engine/Image.h"

namespace engine::raster {

namespace {

constexpr Pixel kLanes = 0x00FF00FFu;

// Every channel times f / 255, correctly rounded (two channels per multiply).
inline Pixel mulPixel(Pixel p, std::uint32_t f) {
    std::uint32_t rb = (p & kLanes) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t ag = ((p >> 8) & kLanes) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
    return rb | ag;
}

// a + (b - a) * w / 256 per channel, w in 0..256.
inline Pixel lerpPixel(Pixel a, Pixel b, std::uint32_t w) {
    std::uint32_t iw = 256 - w;
    std::uint32_t rb = (((a & kLanes) * iw + (b & kLanes) * w) >> 8) & kLanes;
    std::uint32_t ag = (((a >> 8) & kLanes) * iw + ((b >> 8) & kLanes) * w) & ~kLanes;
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

inline std::uint32_t channel(Pixel p, int i) { return (p >> (8 * i)) & 0xFFu; }

// ---- Blending --------------------------------------------------------------------------

enum class BlendKind { Nothing, Over, Add, Erase, Copy, Generic };

// NOTE: sources are premultiplied, so a source factor of SrcAlpha (what straight-alpha code
// asks for to get "over") would apply alpha twice; it is taken as One.
BlendKind classify(BlendFunc f, ColorMask mask) {
    if (!mask.r && !mask.g && !mask.b && !mask.a) return BlendKind::Nothing;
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
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 255;
    case BlendFactor::SrcColor: return channel(s, i);
    case BlendFactor::OneMinusSrcColor: return 255 - channel(s, i);
    case BlendFactor::SrcAlpha: return alphaOf(s);
    case BlendFactor::OneMinusSrcAlpha: return 255 - alphaOf(s);
    case BlendFactor::DstAlpha: return alphaOf(d);
    case BlendFactor::OneMinusDstAlpha: return 255 - alphaOf(d);
    case BlendFactor::DstColor: return channel(d, i);
    case BlendFactor::OneMinusDstColor: return 255 - channel(d, i);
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
        if (writes[i]) out[i] = std::min(out[i], a);
        else out[i] = da == 0 ? 0 : (channel(d, i) * a + da / 2) / da;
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
    if (textured && !allFinite({q.source.origin.x, q.source.origin.y, q.source.size.width, q.source.size.height}))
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

// Narrows [lo, hi) to the columns x with lower <= f(x) < upper, f(x) = k x + f0 being a
// quad-local coordinate at the centre of column x. The half-open test gives an edge shared
// by two quads to exactly one of them.
void narrowSpan(double k, double f0, double lower, double upper, int& lo, int& hi) {
    auto column = [](double x) { return std::clamp(x, -4.0, 1e9); };
    if (k == 0) {
        if (!(f0 >= lower && f0 < upper)) hi = lo;
        return;
    }
    double xa = (lower - f0) / k, xb = (upper - f0) / k;
    if (k > 0) {
        lo = std::max(lo, int(std::ceil(column(xa))));
        hi = std::min(hi, int(std::ceil(column(xb))));
    } else {
        hi = std::min(hi, int(std::floor(column(xa))) + 1);
        lo = std::max(lo, int(std::floor(column(xb))) + 1);
    }
}

// ---- Sources ---------------------------------------------------------------------------

enum class Tinting { None, Uniform, PerChannel };

struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, opacity = 255;
};

template <Tinting T>
inline Pixel applyTint(Pixel p, const Tint& t) {
    if constexpr (T == Tinting::None) return p;
    else if constexpr (T == Tinting::Uniform) return mulPixel(p, t.opacity);
    else
        return pack(mul255(channel(p, 0), t.r), mul255(channel(p, 1), t.g), mul255(channel(p, 2), t.b),
                    mul255(alphaOf(p), t.opacity));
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

struct SolidRows {
    static constexpr bool kAligned = false;
    Pixel color = 0;
    struct Span {
        Pixel color;
        Pixel next() { return color; }
        std::uint32_t nextAlpha() { return alphaOf(color); }
    };
    bool begin(int&, int&, int, Span& span) const {
        span.color = color;
        return true;
    }
};

// Unscaled, unrotated quads whose texel centres meet pixel centres: one texel per pixel,
// no filtering needed.
template <Tinting T>
struct AlignedRows {
    static constexpr bool kAligned = true;
    const Surface* texture = nullptr;
    Region region;
    const Mapping* m = nullptr;
    int step = 1; // +1, or -1 when flipped
    Tint tint;
    struct Span {
        const Pixel* p;
        int step;
        Tint tint;
        Pixel next() {
            Pixel v = *p;
            p += step;
            return applyTint<T>(v, tint);
        }
        std::uint32_t nextAlpha() {
            std::uint32_t a = alphaOf(*p);
            p += step;
            return T == Tinting::None ? a : mul255(a, tint.opacity);
        }
    };
    bool begin(int& lo, int& hi, int y, Span& span) const {
        double yc = y + 0.5;
        int row = std::clamp(int(std::floor(m->ty.at(lo + 0.5, yc))), region.y0, region.y1);
        long first = long(std::floor(m->tx.at(lo + 0.5, yc)));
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
        if (lo >= hi) return false;
        span.p = texture->row(row) + first;
        span.step = step;
        span.tint = tint;
        return true;
    }
};

// Any other mapping: bilinear filtering in 16.16 fixed point, clamped to the region so that
// neighbours in an atlas never bleed in.
template <Tinting T>
struct BilinearRows {
    static constexpr bool kAligned = false;
    const Surface* texture = nullptr;
    Region region;
    const Mapping* m = nullptr;
    std::int64_t stepX = 0, stepY = 0;
    Tint tint;
    struct Span {
        const Pixel* pixels;
        std::size_t stride;
        std::int64_t x, y, dx, dy;
        std::int64_t minX, maxX, minY, maxY;
        int lastX, lastY;
        Tint tint;

        // Texel offsets of the four texels around the sample point, and the weights.
        inline const Pixel* locate(std::uint32_t& fx, std::uint32_t& fy, std::size_t& right, std::size_t& down) {
            std::int64_t cx = std::clamp(x, minX, maxX), cy = std::clamp(y, minY, maxY);
            x += dx;
            y += dy;
            int ix = int(cx >> 16), iy = int(cy >> 16);
            fx = std::uint32_t(cx >> 8) & 0xFFu;
            fy = std::uint32_t(cy >> 8) & 0xFFu;
            right = ix < lastX ? 1 : 0;
            down = iy < lastY ? stride : 0;
            return pixels + std::size_t(iy) * stride + std::size_t(ix);
        }
        Pixel next() {
            std::uint32_t fx, fy;
            std::size_t right, down;
            const Pixel* p = locate(fx, fy, right, down);
            Pixel top = lerpPixel(p[0], p[right], fx);
            Pixel bottom = lerpPixel(p[down], p[down + right], fx);
            return applyTint<T>(lerpPixel(top, bottom, fy), tint);
        }
        std::uint32_t nextAlpha() {
            std::uint32_t fx, fy;
            std::size_t right, down;
            const Pixel* p = locate(fx, fy, right, down);
            std::uint32_t top = alphaOf(p[0]) * (256 - fx) + alphaOf(p[right]) * fx;
            std::uint32_t bottom = alphaOf(p[down]) * (256 - fx) + alphaOf(p[down + right]) * fx;
            std::uint32_t a = (top * (256 - fy) + bottom * fy) >> 16;
            return T == Tinting::None ? a : mul255(a, tint.opacity);
        }
    };
    static std::int64_t fixed(double v) { return std::int64_t(std::llround(v * 65536.0)); }
    bool begin(int& lo, int&, int y, Span& span) const {
        double xc = lo + 0.5, yc = y + 0.5;
        // Sample positions are texel coordinates less half a texel: texel i's centre is i.
        double limitX = double(texture->width) + 2, limitY = double(texture->height) + 2;
        span.x = fixed(std::clamp(m->tx.at(xc, yc) - 0.5, -2.0, limitX));
        span.y = fixed(std::clamp(m->ty.at(xc, yc) - 0.5, -2.0, limitY));
        span.dx = stepX;
        span.dy = stepY;
        span.minX = std::int64_t(region.x0) << 16;
        span.maxX = std::int64_t(region.x1) << 16;
        span.minY = std::int64_t(region.y0) << 16;
        span.maxY = std::int64_t(region.y1) << 16;
        span.lastX = region.x1;
        span.lastY = region.y1;
        span.pixels = texture->pixels.data();
        span.stride = std::size_t(texture->width);
        span.tint = tint;
        return true;
    }
};

// ---- Spans -----------------------------------------------------------------------------

template <BlendKind K, class SpanSource>
void blendSpan(Pixel* dst, int count, SpanSource& src, const GenericBlend& generic) {
    for (int i = 0; i < count; ++i) {
        if constexpr (K == BlendKind::Erase) {
            std::uint32_t sa = src.nextAlpha();
            if (sa) dst[i] = mulPixel(dst[i], 255 - sa);
        } else {
            Pixel s = src.next();
            if constexpr (K == BlendKind::Over) {
                std::uint32_t sa = alphaOf(s);
                if (sa == 255) dst[i] = s;
                else if (sa) dst[i] = s + mulPixel(dst[i], 255 - sa);
            } else if constexpr (K == BlendKind::Add) {
                if (s) dst[i] = addSaturated(s, dst[i]);
            } else if constexpr (K == BlendKind::Copy) {
                dst[i] = s;
            } else {
                dst[i] = blendGeneric(s, dst[i], generic);
            }
        }
    }
}

template <BlendKind K, class Rows>
PixelBox rasterise(Surface& target, const Mapping& m, const Rows& rows, const GenericBlend& generic,
                   bool copyRows) {
    PixelBox touched;
    for (int y = m.bounds.y0; y < m.bounds.y1; ++y) {
        double yc = y + 0.5;
        int lo = m.bounds.x0, hi = m.bounds.x1;
        narrowSpan(m.u.cx, m.u.at(0.5, yc), 0, m.width, lo, hi);
        narrowSpan(m.v.cx, m.v.at(0.5, yc), 0, m.height, lo, hi);
        if (lo >= hi) continue;
        typename Rows::Span span;
        if (!rows.begin(lo, hi, y, span)) continue;
        Pixel* dst = target.row(y) + lo;
        if constexpr (Rows::kAligned) {
            if (copyRows) std::memcpy(dst, span.p, std::size_t(hi - lo) * sizeof(Pixel));
            else blendSpan<K>(dst, hi - lo, span, generic);
        } else {
            blendSpan<K>(dst, hi - lo, span, generic);
        }
        touched.include({lo, y, hi, y + 1});
    }
    return touched;
}

template <BlendKind K>
PixelBox drawWith(Surface& target, const Surface* source, const Quad& q, const Mapping& m, const Region& region,
                  const Tint& tint, Tinting tinting, const GenericBlend& generic) {
    if (!source) {
        SolidRows rows;
        rows.color = premultiply(q.color);
        return rasterise<K>(target, m, rows, generic, false);
    }
    constexpr double kEps = 1e-7;
    auto near = [](double v, double want) { return std::abs(v - want) < kEps; };
    auto halfTexel = [&](double v) {
        double f = v - std::floor(v);
        return near(f, 0.5);
    };
    bool aligned = (near(m.tx.cx, 1) || near(m.tx.cx, -1)) && near(m.tx.cy, 0) && near(m.ty.cx, 0) &&
                   (near(m.ty.cy, 1) || near(m.ty.cy, -1)) && halfTexel(m.tx.at(0.5, 0.5)) &&
                   halfTexel(m.ty.at(0.5, 0.5));
    auto run = [&]<Tinting T>() {
        if (aligned) {
            AlignedRows<T> rows;
            rows.texture = source;
            rows.region = region;
            rows.m = &m;
            rows.step = m.tx.cx > 0 ? 1 : -1;
            rows.tint = tint;
            bool copy = T == Tinting::None && rows.step == 1 &&
                        (K == BlendKind::Copy || (K == BlendKind::Over && source->opaque));
            return rasterise<K>(target, m, rows, generic, copy);
        }
        BilinearRows<T> rows;
        rows.texture = source;
        rows.region = region;
        rows.m = &m;
        // Inside a span every sample lies in the picture, so a step beyond the texture's
        // size only happens on one-pixel spans; bounding it keeps the fixed point in range.
        double limit = double(std::max(source->width, source->height)) + 1;
        rows.stepX = BilinearRows<T>::fixed(std::clamp(m.tx.cx, -limit, limit));
        rows.stepY = BilinearRows<T>::fixed(std::clamp(m.ty.cx, -limit, limit));
        rows.tint = tint;
        return rasterise<K>(target, m, rows, generic, false);
    };
    switch (tinting) {
    case Tinting::None: return run.template operator()<Tinting::None>();
    case Tinting::Uniform: return run.template operator()<Tinting::Uniform>();
    case Tinting::PerChannel: return run.template operator()<Tinting::PerChannel>();
    }
    return {};
}

} // namespace

Pixel premultiply(Rgba c) { return pack(mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a), c.a); }

Rgba unpremultiply(Pixel p) {
    std::uint32_t a = alphaOf(p);
    if (a == 255) return {std::uint8_t(channel(p, 0)), std::uint8_t(channel(p, 1)), std::uint8_t(channel(p, 2)), 255};
    if (a == 0) return {};
    auto straight = [&](int i) { return std::uint8_t(std::min<std::uint32_t>(255, (channel(p, i) * 255 + a / 2) / a)); };
    return {straight(0), straight(1), straight(2), std::uint8_t(a)};
}

Surface::Surface(int w, int h, Pixel fillValue) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    pixels.assign(std::size_t(w) * std::size_t(h), fillValue);
    opaque = alphaOf(fillValue) == 255;
}

Surface premultipliedCopy(const Image& image) {
    Surface out(image.width(), image.height());
    const std::uint8_t* in = image.data();
    bool opaque = true;
    for (std::size_t i = 0; i < out.pixels.size(); ++i, in += 4) {
        std::uint32_t a = in[3];
        opaque = opaque && a == 255;
        out.pixels[i] = a == 255 ? pack(in[0], in[1], in[2], 255)
                                 : pack(mul255(in[0], a), mul255(in[1], a), mul255(in[2], a), a);
    }
    out.opaque = opaque && !out.pixels.empty();
    return out;
}

void writeStraight(const Surface& surface, const PixelBox& box, Image& out) {
    if (out.width() != surface.width || out.height() != surface.height) out = Image(surface.width, surface.height);
    PixelBox b{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, surface.width),
               std::min(box.y1, surface.height)};
    if (b.empty()) return;
    for (int y = b.y0; y < b.y1; ++y) {
        const Pixel* src = surface.row(y) + b.x0;
        std::uint8_t* dst = out.data() + (std::size_t(y) * std::size_t(surface.width) + std::size_t(b.x0)) * 4;
        for (int x = b.x0; x < b.x1; ++x, ++src, dst += 4) {
            Rgba c = unpremultiply(*src);
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
            dst[3] = c.a;
        }
    }
}

void fill(Surface& target, Pixel value) {
    std::fill(target.pixels.begin(), target.pixels.end(), value);
    target.opaque = alphaOf(value) == 255;
}

PixelBox drawQuad(Surface& target, const Surface* source, const Quad& q, ColorMask mask) {
    BlendKind kind = classify(q.blend, mask);
    if (kind == BlendKind::Nothing || target.pixels.empty()) return {};
    if (source && source->pixels.empty()) return {};
    Mapping m;
    if (!setUpMapping(q, target.width, target.height, source != nullptr, m)) return {};

    Region region;
    Tint tint;
    Tinting tinting = Tinting::None;
    if (source) {
        region = regionOf(q.source, *source);
        if (region.empty()) return {};
        tint.opacity = q.color.a;
        tint.r = mul255(q.color.r, q.color.a);
        tint.g = mul255(q.color.g, q.color.a);
        tint.b = mul255(q.color.b, q.color.a);
        if (q.color.r == 255 && q.color.g == 255 && q.color.b == 255)
            tinting = q.color.a == 255 ? Tinting::None : Tinting::Uniform;
        else tinting = Tinting::PerChannel;
    }
    bool invisible = q.color.a == 0;
    if (invisible && (kind == BlendKind::Over || kind == BlendKind::Add || kind == BlendKind::Erase)) return {};

    GenericBlend generic{q.blend, mask};
    PixelBox touched;
    switch (kind) {
    case BlendKind::Over: touched = drawWith<BlendKind::Over>(target, source, q, m, region, tint, tinting, generic); break;
    case BlendKind::Add: touched = drawWith<BlendKind::Add>(target, source, q, m, region, tint, tinting, generic); break;
    case BlendKind::Erase: touched = drawWith<BlendKind::Erase>(target, source, q, m, region, tint, tinting, generic); break;
    case BlendKind::Copy: touched = drawWith<BlendKind::Copy>(target, source, q, m, region, tint, tinting, generic); break;
    case BlendKind::Generic:
        touched = drawWith<BlendKind::Generic>(target, source, q, m, region, tint, tinting, generic);
        break;
    case BlendKind::Nothing: break;
    }
    // Only drawing "over" keeps an opaque surface opaque for sure.
    if (!touched.empty() && kind != BlendKind::Over) target.opaque = false;
    return touched;
}

} // namespace engine::raster
