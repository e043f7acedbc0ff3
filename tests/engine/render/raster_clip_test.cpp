// Drawing a quad inside clip boxes against drawing it whole, at the level of the rasteriser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "raster.h"

namespace engine::raster {
namespace {

// Draws each case's quad once over the entire backdrop, then again through lists of clip boxes,
// and demands identical bytes. The same quad, picture and mask go to drawQuad and drawQuadInside,
// and each draw starts from its own copy of the backdrop, since blending onto an earlier result
// would change it. Box lists that tile the target must give the full drawing; a single box over
// the top half must leave the other rows as they were.
constexpr int kSide = 40;

// Straight pixels with every kind of alpha, so filtering, tint and blending all show.
Image speckled(int width, int height, int seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Neighbouring texels differ widely: with seed 1, texel (1, 0) gives v = 90, so red
            // 90, green 165, blue 0 and alpha 630 % 256 = 118. Columns 0, 5, 10 and so on are
            // fully clear.
            int v = (x * 37 + y * 91 + seed * 53) % 256;
            image.setPixel(x, y,
                           {std::uint8_t(v), std::uint8_t(255 - v), std::uint8_t((x * y) % 256),
                            std::uint8_t(x % 5 == 0 ? 0 : (v * 7) % 256)});
        }
    return image;
}

// The cases fill these members by position, so moving or inserting one shifts the meaning of the
// values after it.
struct Case {
    std::string name;
    Affine toTarget;
    Rgba color{255, 255, 255, 255};
    BlendFunc blend = BlendFunc::normal();
    ColorMask mask = ColorMask::all();
    Rect source{0, 0, 16, 16};
    bool flipX = false;
};

// Boxes that split the whole target into columns `width` pixels wide.
std::vector<PixelBox> columns(int width) {
    std::vector<PixelBox> boxes;
    // With width 16 the boxes span columns 0 to 16, 16 to 32 and 32 to 40, the far edge excluded;
    // std::min cuts the last one. They neither overlap nor leave gaps.
    for (int x = 0; x < kSide; x += width)
        boxes.push_back({x, 0, std::min(x + width, kSide), kSide});
    return boxes;
}

TEST(RasterClip, APixelDrawnInsideClipsIsThePixelDrawnWhole) {
    const Surface picture = premultipliedCopy(speckled(16, 16, 1));
    const Surface backdrop = premultipliedCopy(speckled(kSide, kSide, 2));
    const std::vector<Case> cases = {
        {"upright, one texel a pixel", Affine::translation(5, 7)},
        {"stretched a little", Affine::translation(3, 2) * Affine::scaling(1.0f, 1.04f)},
        {"turned and tinted",
         Affine::translation(20, 3) * Affine::rotationClockwise(-33) * Affine::scaling(1.6f, 1.2f),
         {200, 120, 255, 180}},
        {"turned, untinted",
         Affine::translation(8, 1) * Affine::rotationClockwise(21) * Affine::scaling(1.9f, 1.7f)},
        {"flipped, added",
         Affine::translation(4, 30) * Affine::scaling(2, -1.5f),
         {255, 255, 255, 255},
         BlendFunc::additive(),
         ColorMask::all(),
         {0, 0, 16, 16},
         true},
        {"erased, alpha only",
         Affine::translation(10, 10) * Affine::scaling(1.3f, 1.3f),
         {255, 255, 255, 255},
         BlendFunc::erase(),
         ColorMask::alphaOnly()},
        {"an atlas region, any blend",
         Affine::translation(2, 2) * Affine::rotationClockwise(10) * Affine::scaling(2.5f, 2.5f),
         {90, 255, 90, 255},
         {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha},
         ColorMask::all(),
         {3, 2, 9, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q;
        q.source = c.source;
        q.size = c.source.size;
        q.toTarget = c.toTarget;
        q.color = c.color;
        q.blend = c.blend;
        q.flipX = c.flipX;
        Surface whole = backdrop;
        // An empty box here would mean nothing was drawn, and the comparisons below would then
        // prove nothing.
        ASSERT_FALSE(drawQuad(whole, &picture, q, c.mask).empty());
        for (int width : {1, 3, 16}) {
            SCOPED_TRACE("columns " + std::to_string(width) + " wide");
            Surface clipped = backdrop;
            drawQuadInside(clipped, &picture, q, c.mask, columns(width));
            for (int y = 0; y < kSide; ++y)
                ASSERT_EQ(std::memcmp(whole.row(y), clipped.row(y), kSide * sizeof(Pixel)), 0) << "row " << y;
        }
        // Only the clip boxes change.
        Surface half = backdrop;
        // Rows 0 to 19 must match the full drawing and rows 20 to 39 the untouched backdrop, so
        // paint outside the box fails too.
        drawQuadInside(half, &picture, q, c.mask, {{0, 0, kSide, kSide / 2}});
        for (int y = 0; y < kSide; ++y)
            ASSERT_EQ(std::memcmp(y < kSide / 2 ? whole.row(y) : backdrop.row(y), half.row(y),
                                  kSide * sizeof(Pixel)),
                      0)
                << "row " << y;
    }
}

} // namespace
} // namespace engine::raster
