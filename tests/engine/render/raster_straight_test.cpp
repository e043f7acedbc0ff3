// Converting premultiplied pixels back to straight colour: every alpha and channel value
// rounds as (c * 255 + a / 2) / a, cut to 255, whichever way the rasteriser computes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Image.h"
#include "raster.h"

namespace engine::raster {
namespace {

TEST(RasterStraight, EveryAlphaAndChannelRoundsAsTheDivision) {
    // Row a holds alpha a; column c the channel values c, 255 - c and c / 2 (values above the
    // alpha, which premultiplied pixels never hold, included: they are cut to 255). The last
    // columns are clear.
    constexpr int kColumns = 256, kWidth = kColumns + 9;
    Surface surface(kWidth, 256);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < kColumns; ++c)
            surface.row(a)[c] =
                pack(std::uint32_t(c), std::uint32_t(255 - c), std::uint32_t(c / 2), std::uint32_t(a));
    auto expected = [](int c, int a) {
        if (a == 0) return 0;
        if (a == 255) return c;
        return std::min(255, (c * 255 + a / 2) / a);
    };
    auto want = [&](int x, int a) {
        if (x >= kColumns) return Rgba{};
        return Rgba{std::uint8_t(expected(x, a)), std::uint8_t(expected(255 - x, a)),
                    std::uint8_t(expected(x / 2, a)), std::uint8_t(a)};
    };
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < kColumns; ++c)
            ASSERT_EQ(unpremultiply(surface.row(a)[c]), want(c, a)) << "channel " << c << ", alpha " << a;
    // The whole surface, and boxes starting and ending anywhere within a run of four pixels
    // over a picture already there, which they leave as it is outside them.
    const Rgba old{1, 2, 3, 4};
    for (PixelBox box : {PixelBox{0, 0, kWidth, 256}, PixelBox{3, 1, kWidth - 2, 255},
                         PixelBox{254, 7, 263, 9}, PixelBox{6, 250, 7, 256}}) {
        SCOPED_TRACE(::testing::Message() << box.x0 << "," << box.y0 << " " << box.x1 << "," << box.y1);
        Image out(kWidth, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < kWidth; ++x)
                out.setPixel(x, y, old);
        writeStraight(surface, box, out);
        for (int a = 0; a < 256; ++a)
            for (int x = 0; x < kWidth; ++x) {
                bool inside = x >= box.x0 && x < box.x1 && a >= box.y0 && a < box.y1;
                ASSERT_EQ(out.pixel(x, a), inside ? want(x, a) : old) << "column " << x << ", alpha " << a;
            }
    }
}

} // namespace
} // namespace engine::raster
