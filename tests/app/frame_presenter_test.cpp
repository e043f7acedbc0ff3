/*
 * Checks that a presenter brings a window's pixels up to date by rewriting no more than it
 * reports. Window keeps those pixels in memory; a test copies it, presents a frame with the
 * rectangles that changed, and keeps the rectangles that come back. showsOnlyTheWrittenChanges
 * then compares the window with a full redraw and with the copy. The earlier tests paint on plain
 * images, while the last one draws a scene through the shared frame buffer, which is presented
 * without a hand-made list. A presenter remembers what it showed, so the order of the present
 * calls matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/FramePresenter.h"
#include "engine/FrameBuffer.h"
#include "engine/GLView.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "harness/EngineTest.h"
#include "harness/PrintedName.h"

namespace engine {
// gtest finds PrintTo by argument-dependent lookup, so it sits beside the rectangle type; in the
// unnamed namespace below it would not be found, and a failed comparison would print raw bytes. A
// rectangle reads like "4x2 at 10, 20".
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << " at " << r.x << ", " << r.y;
}
} // namespace engine

namespace {

using Rects = std::vector<app::PixelRect>;
using app::FramePresenter;
using app::PixelRect;
using app::PixelTarget;

// The right and bottom edges lie outside: {10, 0, 4, 1} holds x from 10 to 13. An empty list holds
// no pixel, so after a present that returned nothing a single moved pixel fails the check.
bool inside(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
    return false;
}

// A window's pixels in memory, with a few bytes of slack at each row's end as surfaces have.
struct Window {
    // The shifts default to red in bits 16 to 23 and blue in bits 0 to 7, with green fixed at 8.
    Window(int width, int height, int redShift = 16, int blueShift = 0)
        : pixels(std::size_t(width * 4 + 12) * std::size_t(height), 0xEE) {
        // The pitch is larger than the row's pixels: a window 8 wide has rows of 44 bytes, 32 of
        // them pixels. Code that took width * 4 for the pitch would slant the picture.
        target = {pixels.data(), width, height, width * 4 + 12, redShift, 8, blueShift, 0xFF000000u};
    }
    // Reads the four bytes in the machine's own order, so the shifts of the target apply directly
    // to the value. memcpy avoids reading a byte array through a pointer of another type.
    std::uint32_t at(int x, int y) const {
        std::uint32_t value = 0;
        std::memcpy(&value, pixels.data() + std::size_t(y) * std::size_t(target.pitch) + std::size_t(x) * 4,
                    4);
        return value;
    }
    // Leaves the 12 slack bytes out of the comparison. The offset comes from this window's pitch
    // and is used for both, so the two windows must have the same size.
    bool rowEquals(const Window& other, int y) const {
        std::size_t at = std::size_t(y) * std::size_t(target.pitch);
        return std::memcmp(pixels.data() + at, other.pixels.data() + at, std::size_t(target.width) * 4) == 0;
    }
    std::vector<std::uint8_t> pixels;
    // Points into `pixels`. In a copied Window it still points at the pixels of the window copied
    // from, so a copy is a snapshot to read through at() and rowEquals(), not a place to present
    // into.
    PixelTarget target;
};

// A frame with detail everywhere, so that any pixel scaled from a wrong place shows.
engine::Image patterned(int width, int height) {
    engine::Image frame(width, height);
    // The channels wrap at 256: at x 100, y 20 red is 720 - 512 = 208.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.setPixel(x, y, {std::uint8_t(x * 7 + y), std::uint8_t(y * 3), std::uint8_t(x ^ y), 255});
    return frame;
}

// The end edges are exclusive, so a width and height of 1 paint one pixel. Callers keep the
// rectangle within the frame.
void paint(engine::Image& frame, int x0, int y0, int width, int height, engine::Rgba colour) {
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            frame.setPixel(x, y, colour);
}

struct WindowCase {
    const char* name;
    int width, height;
};
// Lets gtest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class Presenting : public ::testing::TestWithParam<WindowCase> {};

// What `presenter` wrote into `window` over what it showed `before` is, pixel for pixel, what a
// fresh presenter shows of `frame`, and nothing outside the rectangles it returned moved.
::testing::AssertionResult showsOnlyTheWrittenChanges(const Window& window, const Window& before,
                                                      const Rects& written, const engine::Image& frame) {
    // Built with the default shifts, so the window under test must use them too, or the same
    // colours would compare as different.
    Window full(window.target.width, window.target.height);
    FramePresenter fresh;
    // A presenter that has shown nothing draws the whole window whatever the list says, so the
    // empty list does not limit this redraw.
    fresh.present(frame, {}, full.target);
    for (int y = 0; y < window.target.height; ++y) {
        // Whole rows are compared first; single pixels are searched just in a row that differs, to
        // find the place for the message.
        if (!window.rowEquals(full, y))
            for (int x = 0; x < window.target.width; ++x)
                if (window.at(x, y) != full.at(x, y))
                    return ::testing::AssertionFailure()
                           << "at " << x << ", " << y << " the window differs from a full redraw";
        // A returned rectangle may cover pixels that kept their value. What fails is a pixel that
        // moved without being covered.
        if (!window.rowEquals(before, y))
            for (int x = 0; x < window.target.width; ++x)
                if (window.at(x, y) != before.at(x, y) && !inside(written, x, y))
                    return ::testing::AssertionFailure()
                           << x << ", " << y << " changed outside the rectangles returned";
    }
    return ::testing::AssertionSuccess();
}

// Frame after frame of small and large changes, each presented with the rectangles that
// changed, give what a fresh presenter shows of the last frame, and nothing outside the
// rectangles returned moves.
TEST_P(Presenting, OnlyTheChangesAreRewrittenAndTheWindowMatchesAFullRedraw) {
    const WindowCase& c = GetParam();
    constexpr int kFrameWidth = 192, kFrameHeight = 256;
    engine::Image frame = patterned(kFrameWidth, kFrameHeight);
    Window window(c.width, c.height);
    FramePresenter presenter;
    ASSERT_EQ(presenter.present(frame, {}, window.target), (Rects{{0, 0, c.width, c.height}}));
    // The same empty list gave a full redraw a line earlier because nothing had been shown yet;
    // from now on it means that nothing changed.
    EXPECT_TRUE(presenter.present(frame, {}, window.target).empty()) << "an unchanged frame writes nothing";

    struct Change {
        int x, y, width, height;
    };
    // Covers two opposite corners, a full column and a full row, single pixels, larger blocks and
    // the whole frame.
    const Change changes[] = {{0, 0, 1, 1},     {191, 255, 1, 1},  {31, 31, 2, 2}, {100, 0, 1, 256},
                              {0, 128, 192, 1}, {5, 200, 150, 40}, {64, 64, 1, 1}, {0, 0, 192, 256},
                              {33, 97, 60, 3},  {150, 10, 42, 20}};
    // Steps of 37 wrap at 256 (37, 74, ... 222, 3, 40 ...) and give the ten changes ten different
    // colours, so painting over an earlier change still alters the pixels.
    std::uint8_t shade = 0;
    for (const Change& change : changes) {
        shade = std::uint8_t(shade + 37);
        paint(frame, change.x, change.y, change.width, change.height,
              {shade, std::uint8_t(255 - shade), 90, 255});
        // A second rectangle, mostly away from the first: the change at 100, 0 puts it at 300 %
        // 192 = 108, 0. For a change at 0, 0 it falls inside the first, so overlapping rectangles
        // are tried as well.
        PixelRect dot{(change.x * 3) % kFrameWidth, (change.y * 5) % kFrameHeight, 1, 1};
        paint(frame, dot.x, dot.y, 1, 1, {1, 2, 3, 255});
        // Must be taken before present, which writes into the pixels of `window`.
        Window before = window;
        Rects written =
            presenter.present(frame, {{change.x, change.y, change.width, change.height}, dot}, window.target);
        // Below half the frame's size some frame pixels are read by no window pixel.
        if (2 * c.width >= kFrameWidth) EXPECT_FALSE(written.empty());
        ASSERT_TRUE(showsOnlyTheWrittenChanges(window, before, written, frame))
            << "after a change at " << change.x << ", " << change.y;
    }
}

// The frame is 3:4, so the first two windows are filled exactly and the others have borders. Tiny
// is less than half the frame's width and may rightly have nothing to write.
INSTANTIATE_TEST_SUITE_P(Windows, Presenting,
                         ::testing::Values(WindowCase{"ThreeQuarters", 144, 192},
                                           WindowCase{"OneToOne", 192, 256},
                                           WindowCase{"WideUpscaled", 500, 300},
                                           WindowCase{"TallNarrow", 100, 300}, WindowCase{"Tiny", 3, 5}),
                         harness::PrintedName());

TEST(FramePresenter, FitsTheFrameCentredWithItsAspect) {
    // The window's size comes first, then the frame's. 576x768 has the frame's proportions, so no
    // border remains.
    EXPECT_EQ(FramePresenter::fit(576, 768, 768, 1024), (PixelRect{0, 0, 576, 768}));
    // At full height the frame is 768 wide, and the 232 columns left over are split into 116 on
    // either side.
    EXPECT_EQ(FramePresenter::fit(1000, 1024, 768, 1024), (PixelRect{116, 0, 768, 1024}));
    // Here the width limits the scale to one half, and the 512 rows left over put the picture at y
    // 256.
    EXPECT_EQ(FramePresenter::fit(384, 1024, 768, 1024), (PixelRect{0, 256, 384, 512}));
    EXPECT_EQ(FramePresenter::fit(100, 100, 0, 0), PixelRect{});
}

TEST(FramePresenter, WritesEachColourAtItsShiftAndTheBorderAround) {
    engine::Image frame(4, 4, {200, 100, 50, 255});
    Window rgb(8, 4, 16, 0), bgr(8, 4, 0, 16);
    FramePresenter first, second;
    first.present(frame, {}, rgb.target);
    second.present(frame, {}, bgr.target);
    // The 4x4 frame sits in columns 2 to 5 of the 8x4 window, so 4, 2 is a frame pixel. 200, 100,
    // 50 is C8, 64, 32 in hex; the swapped shifts below turn the order round.
    EXPECT_EQ(rgb.at(4, 2), 0xFFC86432u);
    EXPECT_EQ(bgr.at(4, 2), 0xFF3264C8u);
    auto border = FramePresenter::kBorder;
    EXPECT_EQ(rgb.at(0, 0),
              0xFF000000u | std::uint32_t(border.r) << 16 | std::uint32_t(border.g) << 8 | border.b);
    EXPECT_EQ(rgb.at(7, 3), rgb.at(0, 0));
}

TEST(FramePresenter, ANewWindowOrFrameSizeOrAForgottenPictureRedrawsEverything) {
    engine::Image frame = patterned(16, 16), wider = patterned(20, 16);
    Window small(8, 8), large(32, 16);
    FramePresenter presenter;
    presenter.present(frame, {}, small.target);
    EXPECT_EQ(presenter.present(frame, {}, large.target), (Rects{{0, 0, 32, 16}}));
    // After forget the same frame in the same window is drawn whole again, although the list is
    // empty.
    presenter.forget();
    EXPECT_EQ(presenter.present(frame, {}, large.target), (Rects{{0, 0, 32, 16}}));
    EXPECT_TRUE(presenter.present(frame, {}, large.target).empty());
    EXPECT_EQ(presenter.present(wider, {}, large.target), (Rects{{0, 0, 32, 16}}));
    // Changes presented while there is no window to show them in are not lost.
    presenter.present(frame, {}, large.target);
    // The presenter has just shown this frame in this window, so the redraw expected below cannot
    // come from a change of size.
    paint(frame, 0, 0, 4, 4, {9, 9, 9, 255});
    presenter.present(frame, {{0, 0, 4, 4}}, PixelTarget{});
    // Nothing in this call's list mentions the painted square, so the full redraw shows that the
    // presenter kept note of the call that had no window.
    EXPECT_EQ(presenter.present(frame, {}, large.target), (Rects{{0, 0, 32, 16}}));
}

// The frame buffer's own frames, drawn from what changed, shown from the rectangles the
// renderer drew again.
class PresentingTheFrameBuffer : public harness::EngineTest {
  protected:
    void SetUp() override {
        harness::EngineTest::SetUp();
        // The frame buffer is shared by the whole process; one left by an earlier test could
        // already hold frames, and the first step expects everything to be new.
        engine::FrameBuffer::destroy();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the frame buffer goes while the engine of the base
        // fixture is still up.
        engine::FrameBuffer::destroy();
        harness::EngineTest::TearDown();
    }
};

TEST_F(PresentingTheFrameBuffer, TheWindowMatchesAFullRedrawAndOnlyTheRedrawnPartsAreWritten) {
    engine::RefPtr<engine::Texture> backdrop(engine::Texture::create(patterned(768, 1024), "backdrop"));
    engine::RefPtr<engine::Texture> detail(engine::Texture::create(patterned(40, 30), "detail"));
    engine::RefPtr<engine::Texture> plain(
        engine::Texture::create(engine::Image(24, 24, {250, 200, 0, 255}), "plain"));
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::RefPtr<engine::Sprite> back(engine::Sprite::createWithTexture(backdrop.get()));
    // Half of 768x1024, so the backdrop covers the whole frame and moving it changes everything.
    back->setPosition(384, 512);
    scene->addChild(back.get());
    engine::RefPtr<engine::Sprite> turned(engine::Sprite::createWithTexture(detail.get()));
    turned->setPosition(200, 700);
    scene->addChild(turned.get());
    engine::RefPtr<engine::Sprite> dot(engine::Sprite::createWithTexture(plain.get()));
    dot->setPosition(600, 100);
    scene->addChild(dot.get());

    // What a step should write: no rectangle, less than a quarter of the window, or at least its
    // whole area.
    enum class Written { Nothing, Part, All };
    struct Step {
        const char* what;
        std::function<void()> change;
        int framesDrawn;
        Written written;
    };
    // The steps share one scene, one presenter and one window, so each builds on those before it
    // and their order cannot be changed freely.
    const std::vector<Step> steps = {
        {"the first frame", [] {}, 1, Written::All},
        {"an unchanged frame", [] {}, 1, Written::Nothing},
        {"a small sprite moved", [&] { dot->setPosition(620, 130); }, 1, Written::Part},
        {"a sprite turned a little", [&] { turned->setRotation(7.5f); }, 1, Written::Part},
        {"no frame drawn", [&] { dot->setPosition(300, 300); }, 0, Written::Nothing},
        {"the frame drawn after it", [] {}, 1, Written::Part},
        {"two frames between presents",
         [&] {
             // Both moves happen before the first of two draws, so the second frame repeats the
             // first. Going by the changes of the last frame alone would miss them, hence the full
             // redraw.
             dot->setPosition(100, 900);
             turned->setPosition(500, 400);
         },
         2, Written::All},
        {"a sprite hidden", [&] { turned->setVisible(false); }, 1, Written::Part},
        {"the backdrop moved", [&] { back->setPosition(380, 520); }, 1, Written::All},
        {"a sprite shown again", [&] { turned->setVisible(true); }, 1, Written::Part},
    };
    engine::FrameBuffer& frameBuffer = engine::FrameBuffer::shared();
    Window window(576, 768);
    FramePresenter presenter;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // With a count of 0 the scene has moved on but the image has not, so nothing may be
        // written until the next step draws it.
        for (int i = 0; i < step.framesDrawn; ++i)
            frameBuffer.drawScene(*scene);
        Window before = window;
        Rects written = presenter.present(frameBuffer, window.target);
        ASSERT_TRUE(showsOnlyTheWrittenChanges(window, before, written, frameBuffer.image()));
        // Overlapping rectangles would count twice, so the sum can exceed the window's 442368
        // pixels; the whole-window case therefore asks for at least that many.
        long long area = 0;
        for (const PixelRect& r : written)
            area += (long long)r.width * r.height;
        switch (step.written) {
        case Written::Nothing:
            EXPECT_TRUE(written.empty());
            break;
        case Written::Part:
            EXPECT_FALSE(written.empty());
            EXPECT_LT(area, 576 * 768 / 4);
            break;
        case Written::All:
            EXPECT_GE(area, 576 * 768);
            break;
        }
    }

    // A frame buffer of another size (a new renderer behind it) is shown whole.
    director().glView()->setFrameSize(engine::Size(384, 512));
    frameBuffer.drawScene(*scene);
    Window before = window;
    Rects written = presenter.present(frameBuffer, window.target);
    // A 384x512 frame has the window's proportions and is scaled up by 1.5, so it leaves no
    // border.
    EXPECT_EQ(written, (Rects{{0, 0, 576, 768}}));
    EXPECT_TRUE(showsOnlyTheWrittenChanges(window, before, written, frameBuffer.image()));
}

} // namespace
