#include "spa/EraserStamp.h"

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "harness/EngineTest.h"

namespace {

constexpr engine::Rgba kPaint{200, 100, 50, 255};
constexpr engine::Rgba kBeneath{0, 0, 255, 255};

// A 100 x 100 picture painted opaque, an eraser of a crisp 2 x 2 stamp at angle 0 (the random
// source is scripted to answer 0), and a way to see the picture over a blue ground.
class EraserStampTest : public harness::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::scriptLrand48({0});
        picture = engine::RenderTexture::create(100, 100);
        picture->clear(kPaint);
        brush = engine::Sprite::createWithTexture(
            engine::Texture::create(engine::Image(2, 2, {255, 255, 255, 255}), "stamp"));
        brush->setBlendFunc(engine::BlendFunc::erase());
        brush->setPosition(5000, 5000);
        stamp = std::make_unique<EraserStamp>(brush.get());
    }
    void TearDown() override {
        engine::Random::reset();
        EngineTest::TearDown();
    }

    // The colour seen at pixel column x, row y (from the bottom) when the picture lies over
    // the blue ground.
    engine::Rgba seenAt(int x, int y) {
        engine::RefPtr<engine::RenderTexture> screen(engine::RenderTexture::create(100, 100));
        screen->clear(kBeneath);
        picture->setPosition(50, 50);
        screen->begin();
        picture->visit();
        screen->end();
        return screen->image().pixel(x, 99 - y);
    }

    engine::RefPtr<engine::RenderTexture> picture;
    engine::RefPtr<engine::Sprite> brush;
    std::unique_ptr<EraserStamp> stamp;
};

TEST_F(EraserStampTest, OneStampPerWholeUnitFromTheCurrentPointBack) {
    struct Case {
        engine::Point current, previous;
        int stamps;
        engine::Point last; // where the brush is left
    };
    const Case cases[] = {
        {{20, 50}, {21, 50}, 0, {5000, 5000}}, {{20, 50}, {20.5f, 50.5f}, 0, {5000, 5000}},
        {{20, 50}, {21.5f, 50}, 1, {20, 50}},  {{20, 50}, {30.7f, 50}, 10, {29, 50}},
        {{50, 20}, {50, 60}, 40, {50, 59}},
    };
    for (const Case& c : cases) {
        brush->setPosition(5000, 5000);
        EXPECT_EQ(stamp->eraseStroke(picture.get(), c.current, c.previous, {0, 0}), c.stamps);
        EXPECT_NEAR(brush->position().x, c.last.x, 1e-3);
        EXPECT_NEAR(brush->position().y, c.last.y, 1e-3);
    }
    // A stamp is a copy: the brush is never drawn into the scene nor reparented.
    EXPECT_EQ(brush->parent(), nullptr);
}

// A 10.7-unit stroke along a row: 2 x 2 stamps at x = 20 .. 29 clear pixels 19 .. 29, and the
// blue beneath shows exactly there; the paint elsewhere keeps its colour.
TEST_F(EraserStampTest, StampsClearOnlyAlphaExactlyWhereTheyFall) {
    stamp->eraseStroke(picture.get(), {20, 50}, {30.7f, 50}, {0, 0});
    for (int x = 17; x <= 31; ++x) {
        engine::Rgba seen = seenAt(x, 50);
        bool erased = x >= 19 && x <= 29;
        EXPECT_EQ(seen, erased ? kBeneath : kPaint) << "column " << x;
    }
    EXPECT_EQ(seenAt(25, 52), kPaint);
    // Erasing the same spot again changes nothing more.
    stamp->eraseStroke(picture.get(), {20, 50}, {30.7f, 50}, {0, 0});
    EXPECT_EQ(seenAt(25, 50), kBeneath);
    EXPECT_EQ(seenAt(30, 50), kPaint);
}

TEST_F(EraserStampTest, StampsFallAtTheToolsOffsetFromTheFinger) {
    stamp->eraseStroke(picture.get(), {20, 20}, {21.5f, 20}, {-10, 30});
    EXPECT_EQ(seenAt(10, 50), kBeneath);
    EXPECT_EQ(seenAt(20, 20), kPaint);
    EXPECT_EQ(brush->position(), engine::Point(10, 50));
}

// A move longer than the frame's share: every stamp is drawn, in order, the rest on the next
// frames; the brush stands at the last stamp at once; a cleared picture drops what waits.
TEST_F(EraserStampTest, AStrokeBeyondTheFramesShareIsFinishedOnTheNextFrames) {
    EraserStamp limited(brush.get(), 4 * 4); // four 2 x 2 stamps a frame
    EXPECT_EQ(limited.eraseStroke(picture.get(), {20, 50}, {30.7f, 50}, {0, 0}), 10);
    EXPECT_EQ(brush->position(), engine::Point(29, 50));
    EXPECT_EQ(limited.backlog(), 6u);
    EXPECT_EQ(seenAt(22, 50), kBeneath);
    EXPECT_EQ(seenAt(24, 50), kPaint);
    limited.newFrame();
    EXPECT_EQ(limited.backlog(), 2u);
    EXPECT_EQ(seenAt(26, 50), kBeneath);
    EXPECT_EQ(seenAt(28, 50), kPaint);
    limited.newFrame();
    EXPECT_EQ(limited.backlog(), 0u);
    for (int x = 19; x <= 29; ++x)
        EXPECT_EQ(seenAt(x, 50), kBeneath) << x;
    EXPECT_EQ(seenAt(30, 50), kPaint);

    // flush draws what waits at once; forget drops it.
    limited.newFrame();
    limited.eraseStroke(picture.get(), {20, 60}, {30.7f, 60}, {0, 0});
    limited.flush();
    EXPECT_EQ(limited.backlog(), 0u);
    EXPECT_EQ(seenAt(29, 60), kBeneath);
    limited.newFrame();
    limited.eraseStroke(picture.get(), {20, 70}, {30.7f, 70}, {0, 0});
    limited.forget(picture.get());
    limited.newFrame();
    EXPECT_EQ(seenAt(29, 70), kPaint);

    // However long the flings, no more than eight frames' shares wait.
    for (int fling = 0; fling < 5; ++fling)
        limited.eraseStroke(picture.get(), {10, 10}, {90.5f, 90}, {0, 0});
    EXPECT_LE(limited.backlog(), 8u * 4u);
}

TEST_F(EraserStampTest, MaskGridClearsItsRectangleOnly) {
    engine::RefPtr<engine::RenderTexture> face(engine::RenderTexture::create(768, 1024));
    face->clear(kPaint);
    brush->setScale(8);
    stamp->eraseMaskGrid(face.get());
    stamp->flush();
    engine::Image image = face->image();
    auto alpha = [&](int x, int y) { return image.pixel(x, 1023 - y).a; };
    EXPECT_EQ(alpha(191, 301), 0);
    EXPECT_EQ(alpha(400, 500), 0);
    EXPECT_EQ(alpha(626, 736), 0);
    EXPECT_EQ(alpha(100, 500), 255);
    EXPECT_EQ(alpha(400, 800), 255);
    EXPECT_EQ(brush->position(), engine::Point(626, 736));
}

} // namespace
