// Erasing stamps: the vector loops (the widest the machine has, and the portable ones) leave
// every pixel exactly as the one-pixel loop does, whatever the stamp's turn, scale, opacity
// and alphas, and however short its rows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "raster.h"

namespace engine::raster {
namespace {

// Puts the default loops back whatever a test does.
class RasterErase : public ::testing::Test {
  protected:
    void TearDown() override { useSpanLoops(SpanLoops::Widest); }
};

// A stamp: clear, opaque and partly clear texels in patches, with a clear margin of
// `margin` texels (so that the quad is trimmed to its ink and whole groups sample nothing).
Image stampImage(int width, int height, int margin, std::mt19937& random) {
    Image image(width, height);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool inside = x >= margin && y >= margin && x < width - margin && y < height - margin;
            int k = kind(random);
            std::uint8_t a = !inside || k == 0 ? 0 : k <= 2 ? 255 : std::uint8_t(byte(random));
            image.setPixel(
                x, y,
                {std::uint8_t(byte(random)), std::uint8_t(byte(random)), std::uint8_t(byte(random)), a});
        }
    return image;
}

// What is erased: colours and alphas of every kind, and clear runs long and short (a pixel,
// a group of four, eight and more) that the loops pass by.
Surface backdrop(int width, int height, std::mt19937& random) {
    Image image(width, height);
    std::uniform_int_distribution<int> byte(0, 255), run(1, 20), kind(0, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            int length = run(random), k = kind(random);
            for (int end = std::min(width, x + length); x < end; ++x) {
                std::uint8_t a = k == 0 ? 0 : k == 1 ? 255 : std::uint8_t(byte(random));
                image.setPixel(
                    x, y,
                    {std::uint8_t(byte(random)), std::uint8_t(byte(random)), std::uint8_t(byte(random)), a});
            }
        }
    return premultipliedCopy(image);
}

struct Case {
    std::string name;
    int stampWidth, stampHeight, margin;
    float minScale, maxScale;
    bool turned;
    // Opacity of the stamp: 255 draws it untinted, anything else tinted.
    int minOpacity, maxOpacity;
    ColorMask mask = ColorMask::alphaOnly();
};

TEST_F(RasterErase, VectorLoopsLeaveThePixelsOfTheOnePixelLoop) {
    const std::vector<Case> cases = {
        {"turned at every angle, shrunk and enlarged", 32, 32, 3, 0.4f, 3.0f, true, 255, 255},
        {"turned, tinted opacity", 24, 20, 2, 0.5f, 2.5f, true, 1, 254},
        {"turned, all four channels written", 20, 28, 0, 0.7f, 2.0f, true, 60, 255, ColorMask::all()},
        {"upright rows of 1 to 17 pixels", 17, 9, 0, 0.06f, 1.0f, false, 255, 255},
        {"upright short rows, tinted", 17, 5, 0, 0.06f, 1.0f, false, 30, 200},
        {"a large soft stamp like the spa's", 64, 64, 6, 0.75f, 0.75f, true, 255, 255},
    };
    constexpr int kWidth = 83, kHeight = 61, kStampsPerCase = 60;
    std::mt19937 random(20270101);
    int changed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < kStampsPerCase; ++n) {
            SCOPED_TRACE(n);
            const Surface stamp =
                premultipliedCopy(stampImage(c.stampWidth, c.stampHeight, c.margin, random));
            const Surface before = backdrop(kWidth, kHeight, random);
            std::uniform_real_distribution<float> scale(c.minScale, c.maxScale), across(-10, kWidth + 10),
                down(-10, kHeight + 10), angle(0, 360), part(0, 1);
            std::uniform_int_distribution<int> opacity(c.minOpacity, c.maxOpacity);
            Quad q;
            q.source = Rect(0, 0, float(c.stampWidth), float(c.stampHeight));
            q.size = Size(float(c.stampWidth), float(c.stampHeight));
            q.blend = BlendFunc::erase();
            q.color = {255, 255, 255, std::uint8_t(opacity(random))};
            const float sx = scale(random), sy = c.turned ? sx : scale(random) * c.stampHeight;
            // Upright stamps are squeezed to rows of 1 to 17 pixels, off the texel centres so
            // that they are filtered.
            const float width = c.turned ? sx * float(c.stampWidth) : float(1 + n % 17) + 0.3f * part(random);
            q.toTarget =
                Affine::translation(across(random), down(random)) *
                (c.turned ? Affine::rotationClockwise(angle(random)) : Affine::identity()) *
                Affine::scaling(width / float(c.stampWidth), c.turned ? sx : sy / float(c.stampHeight));
            Surface results[3] = {before, before, before};
            PixelBox boxes[3];
            const SpanLoops loops[3] = {SpanLoops::OnePixel, SpanLoops::Portable, SpanLoops::Widest};
            for (int k = 0; k < 3; ++k) {
                useSpanLoops(loops[k]);
                boxes[k] = drawQuad(results[k], &stamp, q, c.mask);
            }
            changed += results[0].pixels != before.pixels;
            for (int k = 1; k < 3; ++k) {
                ASSERT_EQ(boxes[k].x0, boxes[0].x0);
                ASSERT_EQ(boxes[k].y0, boxes[0].y0);
                ASSERT_EQ(boxes[k].x1, boxes[0].x1);
                ASSERT_EQ(boxes[k].y1, boxes[0].y1);
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        ASSERT_EQ(results[k].row(y)[x], results[0].row(y)[x])
                            << "loops " << k << " at " << x << "," << y << " over " << before.row(y)[x];
            }
        }
    }
    // The stamps fall on the backdrop and erase it, most of the time.
    EXPECT_GT(changed, int(cases.size()) * kStampsPerCase / 2);
}

} // namespace
} // namespace engine::raster
