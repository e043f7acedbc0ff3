// The boxes a quad paints opaque whatever lies beneath: quads drawn before it may leave them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "raster.h"

namespace engine::raster {
namespace {

// Asks opaqueCover for the boxes a quad is sure to hide, then draws that quad with drawQuad over
// two differently coloured backdrops. Inside the boxes the result has to be opaque and equal on
// both, which shows that nothing beneath came through. Each case also states whether any box is
// expected, so a cover that gives up on everything fails as well.
constexpr int kSide = 96;

// An opaque oval that fades out over a few texels into clear corners, with colour that
// changes from texel to texel so that any filtering shows.
Image softOval(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double dx = (x + 0.5 - width / 2.0) / (width / 2.0),
                   dy = (y + 0.5 - height / 2.0) / (height / 2.0);
            // edge falls from 12 at the centre to 0 on the rim, and alpha is full while it is at
            // least 1, so the fade takes a twelfth of the radius: about 1.7 texels across and 1.25
            // down for 40 by 30. The clamp comes before the cast because a double outside the
            // byte's range has no defined conversion.
            double edge = (1 - std::sqrt(dx * dx + dy * dy)) * 12;
            auto alpha = std::uint8_t(std::clamp(edge * 255, 0.0, 255.0));
            image.setPixel(x, y, {std::uint8_t(x * 9), std::uint8_t(y * 7), std::uint8_t(x * y), alpha});
        }
    return image;
}

// Seeds 1 and 7 put alpha 255 on the same diagonals, as both leave 1 when divided by 3, but blue
// is 40 against 280 % 256 = 24, so colour tells the two backdrops apart.
Image stripes(int seed) {
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            image.setPixel(x, y,
                           {std::uint8_t(x * 5 + seed), std::uint8_t(y * 3), std::uint8_t(seed * 40),
                            std::uint8_t((x + y + seed) % 3 == 0 ? 255 : 90)});
    return image;
}

struct Case {
    std::string name;
    Affine toTarget;
    Rect source{0, 0, 40, 30};
    bool flipX = false, flipY = false;
    Rgba color{255, 255, 255, 255};
    BlendFunc blend = BlendFunc::normal();
    // Whether opaqueCover should give at least one box. The turned, tinted and added cases expect
    // none, the tint even with alpha 255.
    bool covers = true;
};

TEST(RasterCover, CoveredPixelsAreOpaqueAndTheSameOverAnyBackdrop) {
    const Surface picture = premultipliedCopy(softOval(40, 30));
    const Surface backdrops[2] = {premultipliedCopy(stripes(1)), premultipliedCopy(stripes(7))};
    const std::vector<Case> cases = {
        {"upright, one texel a pixel", Affine::translation(20, 30)},
        {"upright, a fraction off the pixel grid", Affine::translation(20.37f, 30.61f)},
        {"enlarged", Affine::translation(3, 5) * Affine::scaling(2.1f, 2.6f)},
        {"shrunk", Affine::translation(30, 40) * Affine::scaling(0.8f, 0.75f)},
        {"stretched a little", Affine::translation(10, 20) * Affine::scaling(1.0f, 1.04f)},
        {"flipped both ways",
         Affine::translation(8, 12) * Affine::scaling(1.3f, 1.7f),
         {0, 0, 40, 30},
         true,
         true},
        {"an atlas region", Affine::translation(4, 2) * Affine::scaling(3.3f, 2.9f), {9, 6, 22, 17}},
        {"turned",
         Affine::translation(40, 10) * Affine::rotationClockwise(-20),
         {0, 0, 40, 30},
         false,
         false,
         {255, 255, 255, 255},
         BlendFunc::normal(),
         false},
        {"tinted",
         Affine::translation(20, 30),
         {0, 0, 40, 30},
         false,
         false,
         {255, 255, 200, 255},
         BlendFunc::normal(),
         false},
        {"added",
         Affine::translation(20, 30),
         {0, 0, 40, 30},
         false,
         false,
         {255, 255, 255, 255},
         BlendFunc::additive(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q;
        q.source = c.source;
        q.size = c.source.size;
        q.toTarget = c.toTarget;
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        q.color = c.color;
        q.blend = c.blend;
        std::vector<PixelBox> boxes;
        opaqueCover(backdrops[0], &picture, q, ColorMask::all(), boxes);
        EXPECT_EQ(!boxes.empty(), c.covers);
        Surface drawn[2] = {backdrops[0], backdrops[1]};
        for (Surface& s : drawn)
            drawQuad(s, &picture, q, ColorMask::all());
        for (const PixelBox& box : boxes)
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x) {
                    // Alpha alone is not enough: adding onto an opaque pixel also leaves 255 while
                    // the colour still depends on the backdrop, which the next comparison catches.
                    // That comparison also carries the alpha check over to the second surface.
                    ASSERT_EQ(alphaOf(drawn[0].row(y)[x]), 255u) << x << ", " << y;
                    ASSERT_EQ(drawn[0].row(y)[x], drawn[1].row(y)[x]) << x << ", " << y;
                }
    }
}

} // namespace
} // namespace engine::raster
