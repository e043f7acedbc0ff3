#include "engine/SoftwareRenderer.h"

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

} // namespace
} // namespace engine
