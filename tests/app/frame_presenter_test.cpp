#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/FramePresenter.h"
#include "harness/PrintedName.h"

namespace app {
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << " at " << r.x << ", " << r.y;
}
} // namespace app

namespace {

using Rects = std::vector<app::PixelRect>;
using app::FramePresenter;
using app::PixelRect;
using app::PixelTarget;

// A window's pixels in memory, with a few bytes of slack at each row's end as surfaces have.
struct Window {
    Window(int width, int height, int redShift = 16, int blueShift = 0)
        : pixels(std::size_t(width * 4 + 12) * std::size_t(height), 0xEE) {
        target = {pixels.data(), width, height, width * 4 + 12, redShift, 8, blueShift, 0xFF000000u};
    }
    std::uint32_t at(int x, int y) const {
        std::uint32_t value = 0;
        std::memcpy(&value, pixels.data() + std::size_t(y) * std::size_t(target.pitch) + std::size_t(x) * 4,
                    4);
        return value;
    }
    std::vector<std::uint8_t> pixels;
    PixelTarget target;
};

// A frame with detail everywhere, so that any pixel scaled from a wrong place shows.
engine::Image patterned(int width, int height) {
    engine::Image frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.setPixel(x, y, {std::uint8_t(x * 7 + y), std::uint8_t(y * 3), std::uint8_t(x ^ y), 255});
    return frame;
}

void paint(engine::Image& frame, int x0, int y0, int width, int height, engine::Rgba colour) {
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            frame.setPixel(x, y, colour);
}

struct WindowCase {
    const char* name;
    int width, height;
};
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class Presenting : public ::testing::TestWithParam<WindowCase> {};

// Frame after frame of small and large changes shown incrementally give, pixel for pixel, what
// a fresh presenter shows of the last frame, and nothing outside the rectangles it returns moves.
TEST_P(Presenting, OnlyTheChangesAreRewrittenAndTheWindowMatchesAFullRedraw) {
    const WindowCase& c = GetParam();
    constexpr int kFrameWidth = 192, kFrameHeight = 256;
    engine::Image frame = patterned(kFrameWidth, kFrameHeight);
    Window window(c.width, c.height);
    FramePresenter presenter;
    ASSERT_EQ(presenter.present(frame, window.target), (Rects{{0, 0, c.width, c.height}}));
    EXPECT_TRUE(presenter.present(frame, window.target).empty()) << "an unchanged frame writes nothing";

    struct Change {
        int x, y, width, height;
    };
    const Change changes[] = {{0, 0, 1, 1},     {191, 255, 1, 1},  {31, 31, 2, 2}, {100, 0, 1, 256},
                              {0, 128, 192, 1}, {5, 200, 150, 40}, {64, 64, 1, 1}, {0, 0, 192, 256},
                              {33, 97, 60, 3},  {150, 10, 42, 20}};
    std::uint8_t shade = 0;
    for (const Change& change : changes) {
        shade = std::uint8_t(shade + 37);
        paint(frame, change.x, change.y, change.width, change.height,
              {shade, std::uint8_t(255 - shade), 90, 255});
        paint(frame, (change.x * 3) % kFrameWidth, (change.y * 5) % kFrameHeight, 1, 1, {1, 2, 3, 255});
        Window before = window;
        std::vector<PixelRect> written = presenter.present(frame, window.target);
        EXPECT_FALSE(written.empty());

        Window full(c.width, c.height);
        FramePresenter fresh;
        fresh.present(frame, full.target);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(window.at(x, y), full.at(x, y))
                    << "at " << x << ", " << y << " after a change at " << change.x << ", " << change.y;
                if (window.at(x, y) == before.at(x, y)) continue;
                bool inside = false;
                for (const PixelRect& r : written)
                    inside |= r.contains(x, y);
                ASSERT_TRUE(inside) << x << ", " << y << " changed outside the rectangles returned";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Presenting,
                         ::testing::Values(WindowCase{"ThreeQuarters", 144, 192},
                                           WindowCase{"OneToOne", 192, 256},
                                           WindowCase{"WideUpscaled", 500, 300},
                                           WindowCase{"TallNarrow", 100, 300}, WindowCase{"Tiny", 3, 5}),
                         harness::PrintedName());

TEST(FramePresenter, FitsTheFrameCentredWithItsAspect) {
    EXPECT_EQ(FramePresenter::fit(576, 768, 768, 1024), (PixelRect{0, 0, 576, 768}));
    EXPECT_EQ(FramePresenter::fit(1000, 1024, 768, 1024), (PixelRect{116, 0, 768, 1024}));
    EXPECT_EQ(FramePresenter::fit(384, 1024, 768, 1024), (PixelRect{0, 256, 384, 512}));
    EXPECT_EQ(FramePresenter::fit(100, 100, 0, 0), PixelRect{});
}

TEST(FramePresenter, WritesEachColourAtItsShiftAndTheBorderAround) {
    engine::Image frame(4, 4, {200, 100, 50, 255});
    Window rgb(8, 4, 16, 0), bgr(8, 4, 0, 16);
    FramePresenter first, second;
    first.present(frame, rgb.target);
    second.present(frame, bgr.target);
    EXPECT_EQ(rgb.at(4, 2), 0xFFC86432u);
    EXPECT_EQ(bgr.at(4, 2), 0xFF3264C8u);
    auto border = FramePresenter::kBorder;
    EXPECT_EQ(rgb.at(0, 0),
              0xFF000000u | std::uint32_t(border.r) << 16 | std::uint32_t(border.g) << 8 | border.b);
    EXPECT_EQ(rgb.at(7, 3), rgb.at(0, 0));
}

TEST(FramePresenter, ANewWindowSizeOrAForgottenPictureRedrawsEverything) {
    engine::Image frame = patterned(16, 16);
    Window small(8, 8), large(32, 16);
    FramePresenter presenter;
    presenter.present(frame, small.target);
    EXPECT_EQ(presenter.present(frame, large.target), (Rects{{0, 0, 32, 16}}));
    presenter.forget();
    EXPECT_EQ(presenter.present(frame, large.target), (Rects{{0, 0, 32, 16}}));
    EXPECT_TRUE(presenter.present(frame, large.target).empty());
}

} // namespace
