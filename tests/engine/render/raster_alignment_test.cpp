#include "engine/SoftwareRenderer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {
namespace {

// A picture whose every texel differs from its neighbours, so any blending would show.
Image stripes(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.data() + 4 * (y * width + x);
            p[0] = std::uint8_t((x * 97 + y * 31) % 256);
            p[1] = std::uint8_t((x * 13 + y * 151) % 256);
            p[2] = std::uint8_t(((x + y) % 2) * 255);
            p[3] = 255;
        }
    return image;
}

Image drawn(const Texture* texture, const Affine& toTarget) {
    SoftwareRenderer renderer(24, 24);
    renderer.clear({0, 0, 0, 255});
    Quad q;
    q.texture = texture;
    q.source = Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight()));
    q.size = texture->size();
    q.toTarget = toTarget;
    renderer.drawQuad(q);
    return renderer.frameImage();
}

class RasterAlignment : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::drain(); }
};

TEST_F(RasterAlignment, APictureAHairOffTheTexelCentresShowsItsOwnTexels) {
    RefPtr<Texture> picture(Texture::create(stripes(16, 16)));
    Image exact = drawn(picture.get(), Affine::translation(4, 4));
    // What a squeezed layer and its child's stretch leave of float rounding.
    for (auto [dx, dy] : {std::pair{0.0f, 7.6e-6f}, std::pair{-4e-4f, 3e-4f}, std::pair{9e-4f, -9e-4f}}) {
        SCOPED_TRACE(::testing::Message() << dx << ", " << dy);
        Image near = drawn(picture.get(), Affine::translation(4 + dx, 4 + dy) * Affine::scaling(1.0f, 1.0f));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(near.pixel(x, y), exact.pixel(x, y)) << x << "," << y;
    }
    // A quarter texel off is a real shift: neighbouring texels blend.
    Image shifted = drawn(picture.get(), Affine::translation(4.25f, 4));
    EXPECT_NE(shifted.pixel(10, 10), exact.pixel(10, 10));
}

TEST_F(RasterAlignment, AVerticallyStretchedPictureMixesOnlyTexelsOfItsOwnColumn) {
    Image picture = stripes(16, 16);
    RefPtr<Texture> texture(Texture::create(picture));
    // The squeezed layer's stretch: columns stay on texel centres, rows are filtered.
    Image out = drawn(texture.get(), Affine::translation(4, 2) * Affine::scaling(1.0f, 1.2f));
    auto between = [](std::uint8_t v, std::uint8_t a, std::uint8_t b) {
        return v >= std::min(a, b) && v <= std::max(a, b);
    };
    int checked = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 20; ++x) {
            Rgba seen = out.pixel(x, y);
            int column = x - 4;
            bool found = false;
            for (int row = 0; row + 1 < 16 && !found; ++row) {
                Rgba a = picture.pixel(column, row), b = picture.pixel(column, row + 1);
                found = between(seen.r, a.r, b.r) && between(seen.g, a.g, b.g) && between(seen.b, a.b, b.b);
            }
            EXPECT_TRUE(found) << x << "," << y;
            ++checked;
        }
    EXPECT_EQ(checked, 256);
}

// A 40 x 40 picture, clear but for a ring of ink in the middle, and optionally one more inked
// texel in its top-left corner.
Image ringWithCorner(bool corner) {
    Image image(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            int dx = x - 20, dy = y - 20, d2 = dx * dx + dy * dy;
            std::uint8_t* p = image.data() + 4 * (y * 40 + x);
            bool ink = (d2 >= 16 && d2 <= 64) || (corner && x == 0 && y == 0);
            p[0] = std::uint8_t(x * 6);
            p[1] = std::uint8_t(y * 6);
            p[2] = 200;
            p[3] = ink ? std::uint8_t(120 + (x + y) % 100) : 0;
        }
    return image;
}

TEST_F(RasterAlignment, AClearMarginDrawsExactlyAsIfItWereInked) {
    // The corner texel makes the whole picture count as inked, so nothing of the second
    // picture is trimmed: away from where that texel lands, both must give the same frame,
    // however the quad is turned and scaled.
    for (float degrees : {0.0f, 17.0f, 90.0f, 143.0f}) {
        SCOPED_TRACE(degrees);
        Affine place = Affine::translation(24, 24) * Affine::rotationClockwise(degrees) *
                       Affine::scaling(1.3f, 0.9f) * Affine::translation(-20, -20);
        Affine toTarget = Affine::translation(-12, 4) * place;
        Point corner = toTarget.apply({0.5f, 39.5f});
        Image frames[2];
        for (bool withCorner : {false, true}) {
            RefPtr<Texture> texture(Texture::create(ringWithCorner(withCorner)));
            SoftwareRenderer renderer(48, 48);
            renderer.clear({30, 60, 90, 255});
            Quad q;
            q.texture = texture.get();
            q.source = Rect(0, 0, 40, 40);
            q.size = texture->size();
            q.toTarget = toTarget;
            renderer.drawQuad(q);
            frames[withCorner] = renderer.frameImage();
        }
        int inked = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                float gx = x + 0.5f, gy = 48 - (y + 0.5f);
                if (std::abs(gx - corner.x) < 4 && std::abs(gy - corner.y) < 4) continue;
                ASSERT_EQ(frames[0].pixel(x, y), frames[1].pixel(x, y)) << x << "," << y;
                inked += frames[0].pixel(x, y) != Rgba{30, 60, 90, 255};
            }
        EXPECT_GT(inked, 50) << "the ring is on the frame";
    }
}

} // namespace
} // namespace engine
