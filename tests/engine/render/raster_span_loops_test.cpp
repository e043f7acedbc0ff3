// The vector loops that filter and draw "over" against the one-pixel loop: random quads of
// every kind, over random backdrops, must come out the same to the bit whichever loops draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "raster.h"

namespace engine::raster {
namespace {

struct Lcg {
    std::uint32_t state;
    std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
    std::uint32_t below(std::uint32_t n) { return (next() >> 8) % n; }
    float unit() { return float(next() >> 8) / float(1u << 24); }
    float between(float a, float b) { return a + (b - a) * unit(); }
};

enum class Alphas { Clear, Opaque, Partial, Patches };

// Colour that changes from texel to texel; alpha as asked. Patches mixes blocks of clear,
// opaque and partial texels, so that whole steps of a vector loop meet each kind.
Image picture(int width, int height, Alphas alphas, Lcg& random) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t a = 0;
            switch (alphas) {
            case Alphas::Clear:
                a = 0;
                break;
            case Alphas::Opaque:
                a = 255;
                break;
            case Alphas::Partial:
                a = std::uint8_t(1 + random.below(254));
                break;
            case Alphas::Patches: {
                const std::uint32_t kind = (std::uint32_t(x / 5) * 7 + std::uint32_t(y / 3) * 3) % 4;
                a = kind == 0 ? 0 : kind == 1 ? std::uint8_t(random.below(256)) : 255;
                break;
            }
            }
            image.setPixel(
                x, y,
                {std::uint8_t(random.below(256)), std::uint8_t(x * 37 + y * 11), std::uint8_t(y * 53), a});
        }
    return image;
}

// Valid premultiplied pixels: opaque, or any alpha with channels no larger.
Surface backdrop(int width, int height, bool opaque, Lcg& random) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = opaque ? 255 : random.below(256);
            s.row(y)[x] = pack(random.below(a + 1), random.below(a + 1), random.below(a + 1), a);
        }
    s.opaque = opaque;
    refreshBorder(s);
    return s;
}

struct Drawn {
    Surface target;
    PixelBox touched;
};

Drawn drawWith(SpanLoops loops, const Surface& start, const Surface& texture, const Quad& q) {
    useSpanLoops(loops);
    Drawn d{start, {}};
    d.touched = drawQuad(d.target, &texture, q, ColorMask::all());
    useSpanLoops(SpanLoops::Widest);
    return d;
}

// The first pixel where two surfaces differ, as text, or empty when they are the same.
std::string firstDifference(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.row(y)[x] != b.row(y)[x])
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(a.row(y)[x]) + " against " + std::to_string(b.row(y)[x]);
    return {};
}

void expectSameEveryWay(const Surface& start, const Surface& texture, const Quad& q,
                        const std::string& what) {
    const Drawn reference = drawWith(SpanLoops::OnePixel, start, texture, q);
    for (SpanLoops loops : {SpanLoops::Portable, SpanLoops::Widest}) {
        const Drawn d = drawWith(loops, start, texture, q);
        const char* name = loops == SpanLoops::Portable ? "portable" : "widest";
        EXPECT_EQ(firstDifference(d.target, reference.target), "") << name << " loops, " << what;
        EXPECT_TRUE(d.touched.x0 == reference.touched.x0 && d.touched.x1 == reference.touched.x1 &&
                    d.touched.y0 == reference.touched.y0 && d.touched.y1 == reference.touched.y1)
            << name << " loops, " << what;
    }
}

struct Picture {
    std::string name;
    Surface surface;
};

std::vector<Picture> pictures(Lcg& random) {
    std::vector<Picture> out;
    const struct {
        int width, height;
        Alphas alphas;
        const char* name;
    } kinds[] = {
        {37, 23, Alphas::Patches, "37x23 patches"}, {64, 48, Alphas::Opaque, "64x48 opaque"},
        {17, 9, Alphas::Partial, "17x9 partial"},   {5, 3, Alphas::Patches, "5x3 patches"},
        {33, 41, Alphas::Clear, "33x41 clear"},     {1, 1, Alphas::Opaque, "1x1 opaque"},
        {71, 13, Alphas::Partial, "71x13 partial"},
    };
    for (const auto& k : kinds)
        out.push_back({k.name, premultipliedCopy(picture(k.width, k.height, k.alphas, random))});
    return out;
}

TEST(RasterSpanLoops, RandomQuadsDrawTheSameWhicheverLoopsFilterThem) {
    Lcg random{2024};
    const std::vector<Picture> textures = pictures(random);
    const Surface backdrops[2] = {backdrop(61, 53, true, random), backdrop(61, 53, false, random)};
    const Rgba colors[] = {
        {255, 255, 255, 255}, {200, 120, 255, 255}, {255, 255, 255, 140}, {90, 220, 160, 201}};
    for (int n = 0; n < 600; ++n) {
        const Picture& texture = textures[random.below(std::uint32_t(textures.size()))];
        const float w = float(texture.surface.width), h = float(texture.surface.height);
        Quad q;
        // Whole textures mostly (the free spans the vector loops take); atlas regions too.
        if (random.below(4) == 0) {
            const float x0 = random.between(0, w * 0.5f), y0 = random.between(0, h * 0.5f);
            q.source = Rect(x0, y0, random.between(0.5f, w - x0), random.between(0.5f, h - y0));
        } else {
            q.source = Rect(0, 0, w, h);
        }
        // Unscaled and unturned across, on whole pixels: texel columns on pixel columns.
        const bool columns = random.below(5) == 0;
        if (columns)
            q.source = Rect(std::floor(q.source.origin.x), std::floor(q.source.origin.y),
                            std::max(1.0f, std::floor(q.source.size.width)), q.source.size.height);
        q.sourceRotated = !columns && random.below(8) == 0;
        q.size = q.sourceRotated ? Size(q.source.size.height, q.source.size.width) : q.source.size;
        q.flipX = random.below(3) == 0;
        q.flipY = random.below(3) == 0;
        q.color = colors[random.below(4)];
        const float angles[] = {0, 0.73f, -3, 90, random.between(-180, 180)};
        const float angle = columns ? 0 : angles[random.below(5)];
        const float sx = columns ? 1 : random.between(0.3f, 2.5f);
        const float sy = random.below(2) ? sx : random.between(0.3f, 2.5f);
        const float x =
            columns ? std::floor(random.between(-10, 70)) + q.size.width / 2 : random.between(-10, 70);
        q.toTarget = Affine::translation(x, random.between(-10, 60)) * Affine::rotationClockwise(angle) *
                     Affine::scaling(sx, sy) * Affine::translation(-q.size.width / 2, -q.size.height / 2);
        const bool opaqueBackdrop = random.below(2) == 0;
        expectSameEveryWay(backdrops[opaqueBackdrop ? 0 : 1], texture.surface, q,
                           "quad " + std::to_string(n) + " of " + texture.name + ", turned " +
                               std::to_string(angle) + ", scaled " + std::to_string(sx) + " x " +
                               std::to_string(sy) + ", tint alpha " + std::to_string(q.color.a) +
                               (opaqueBackdrop ? ", opaque backdrop" : ""));
    }
}

// Spans of every length up to two steps of eight and one more, starting on every phase of the
// texel grid, so that every tail of every loop is drawn.
TEST(RasterSpanLoops, SpansOfEveryLengthDrawTheSameWhicheverLoopsFilterThem) {
    Lcg random{77};
    const Surface texture = premultipliedCopy(picture(17, 7, Alphas::Patches, random));
    const Surface opaqueTexture = premultipliedCopy(picture(17, 7, Alphas::Opaque, random));
    const Surface start = backdrop(40, 12, false, random);
    struct Variant {
        bool tinted, opaque, flipX, columns;
        float angle;
    };
    const Variant variants[] = {
        {true, false, false, false, 0},    {false, false, false, false, 0}, {true, false, false, false, 0.4f},
        {false, true, false, false, 0.4f}, {true, false, true, false, 0},   {false, false, true, false, 0.4f},
        {true, false, false, true, 0},     {false, false, true, true, 0},   {false, true, false, true, 0},
    };
    for (int length = 1; length <= 17; ++length)
        for (const Variant& v : variants) {
            // Whole pixels wide: each row is one span of `length` pixels (about that when turned).
            // Columns map one texel to a pixel across; the others squeeze 13 texels into it.
            const float across = v.columns ? float(length) : 13;
            Quad q;
            q.source = Rect(0, 0, across, 7);
            q.size = Size(across, 7);
            q.color = v.tinted ? Rgba{230, 140, 90, 180} : Rgba{255, 255, 255, 255};
            q.flipX = v.flipX;
            q.toTarget = Affine::translation(3, 1) * Affine::rotationClockwise(v.angle) *
                         Affine::scaling(float(length) / across, 10.0f / 7);
            expectSameEveryWay(start, v.opaque ? opaqueTexture : texture, q,
                               "span of " + std::to_string(length) + (v.columns ? ", columns" : "") +
                                   (v.tinted ? ", tinted" : "") + (v.flipX ? ", flipped" : "") +
                                   (v.opaque ? ", opaque" : "") + ", turned " + std::to_string(v.angle));
        }
}

} // namespace
} // namespace engine::raster
