/*
 * Runs small scenes and reads the pixels of the finished frame, to check layout, drawing order,
 * opacity, saving and the moment of drawing. Most tests build a scene from solid-colour sprites,
 * start it with `runScene`, and compare single pixels or whole boxes of `frame()` with the colours
 * expected there. Positions are in design units on a 768 x 1024 design; only the first test uses a
 * frame of another size. The textures are held by the tests, so one texture can serve several
 * scenes in a row.
 */
#include "engine/FrameBuffer.h"

#include <gtest/gtest.h>

#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using FrameBufferTest = RenderTest;

// A scene of three solid sprites on a layer: red 40 x 20 at (100, 200), a green 10 x 10 in
// front of it at (110, 200) and a hidden blue one over both.
Scene* threeSpriteScene(const RefPtr<Texture>& red, const RefPtr<Texture>& green,
                        const RefPtr<Texture>& blue) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* back = Sprite::createWithTexture(red.get());
    back->setPosition(100, 200);
    // The order in front comes from the z values 1, 2 and 3, so the hidden sprite would cover the
    // other two if it were drawn.
    layer->addChild(back, 1);
    Sprite* front = Sprite::createWithTexture(green.get());
    front->setPosition(110, 200);
    layer->addChild(front, 2);
    Sprite* hidden = Sprite::createWithTexture(blue.get());
    hidden->setPosition(100, 200);
    hidden->setVisible(false);
    layer->addChild(hidden, 3);
    return scene;
}

// A scene holding one sprite of `texture` at `position`.
Scene* sceneWithSprite(Texture* texture, Point position, Sprite** sprite) {
    // `*sprite` is a borrowed pointer, good only as long as the scene holds the sprite.
    Scene* scene = Scene::create();
    *sprite = Sprite::createWithTexture(texture);
    (*sprite)->setPosition(position);
    scene->addChild(*sprite);
    return scene;
}

TEST_F(FrameBufferTest, TheFrameOfASmallSceneMatchesItsLayoutAtTheFitFactors) {
    struct Case {
        const char* name;
        Size frameSize;
        float fit; // frame pixels per design unit
    };
    const Case cases[] = {{"frame as design", Size(768, 1024), 1.0f},
                          {"half-size frame", Size(384, 512), 0.5f}};
    RefPtr<Texture> red = solid(40, 20, kRed), green = solid(10, 10, kGreen), blue = solid(60, 60, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the scene is run, so that its frame is drawn at the new size.
        director().glView()->setFrameSize(c.frameSize);
        runScene(threeSpriteScene(red, green, blue));
        Image shot = frame();
        ASSERT_EQ(shot.width(), int(c.frameSize.width));
        ASSERT_EQ(shot.height(), int(c.frameSize.height));
        // Cuts to whole pixels: at 0.5, x 105 becomes 52 and x 115 becomes 57. The boxes touch
        // without overlapping, so their upper ends are exclusive and green is expected in columns
        // 52 to 56.
        auto px = [&](float designUnits) { return int(designUnits * c.fit); };
        // Red spans x 80..120, y 190..210; green x 105..115, y 195..205, in design units.
        EXPECT_TRUE(boxIs(shot, px(80), px(190), px(105), px(210), kRed));
        EXPECT_TRUE(boxIs(shot, px(105), px(195), px(115), px(205), kGreen));
        EXPECT_TRUE(boxIs(shot, px(115), px(190), px(120), px(210), kRed));
        // The hidden blue sprite would reach from y 170 to 230, so this box and the next would
        // also show it if it were drawn.
        EXPECT_TRUE(boxIs(shot, px(80), px(210), px(120), px(250), kOpaqueBlack));
        EXPECT_TRUE(boxIs(shot, px(0), px(0), px(768), px(190), kOpaqueBlack));
    }
}

TEST_F(FrameBufferTest, SameScenesGiveTheSamePixels) {
    RefPtr<Texture> red = solid(40, 20, kRed), green = solid(10, 10, kGreen), blue = solid(60, 60, kBlue);
    auto draw = [&] {
        Scene* scene = threeSpriteScene(red, green, blue);
        Sprite* turned = Sprite::createWithTexture(red.get());
        // Fractions, a turn, a mirrored scale, opacity and a tint together bring in sampling and
        // blending, where a result that varied between runs would show.
        turned->setPosition(300.25f, 400.5f);
        turned->setRotation(33);
        turned->setScale(1.7f, -0.6f);
        turned->setOpacity(170);
        turned->setColor({200, 120, 255});
        scene->addChild(turned);
        runScene(scene);
        return frame();
    };
    Image first = draw();
    Image second = draw();
    ASSERT_EQ(first.width(), second.width());
    // Four bytes a pixel. The widths are compared first.
    EXPECT_TRUE(std::equal(first.data(), first.data() + first.width() * first.height() * 4, second.data()));
}

TEST_F(FrameBufferTest, EveryFrameIsDrawnAfterTheUpdates) {
    RefPtr<Texture> white = solid(10, 10, kWhite);
    Sprite* sprite = nullptr;
    runScene(sceneWithSprite(white.get(), Point(50, 50), &sprite));
    // The counter belongs to the shared frame buffer and keeps running, so only the difference
    // counts. Reading the frame with `frame()` must not add to it.
    std::uint64_t before = FrameBuffer::shared().framesDrawn();
    EXPECT_EQ(pixelAt(frame(), 50, 50), kWhite);

    // Moved during the update of the next frame: that very frame shows it moved.
    sprite->scheduleOnce([sprite](Seconds) { sprite->setPosition(200, 50); }, Seconds(0), "move");
    stepFrames(1);
    EXPECT_EQ(FrameBuffer::shared().framesDrawn(), before + 1);
    EXPECT_EQ(pixelAt(frame(), 50, 50), kOpaqueBlack);
    EXPECT_EQ(pixelAt(frame(), 200, 50), kWhite);
}

TEST_F(FrameBufferTest, OpacityCascadesFromAMenuToItsItemInTheFrame) {
    RefPtr<Texture> white = solid(20, 20, kWhite);
    struct Case {
        std::uint8_t menu, item;
        std::uint8_t shade; // white over black at the product of both opacities
    };
    // The shade is menu x item / 255: 128 x 128 / 255 is about 64, and a 0 on either side gives
    // black. The check allows a difference of 1 for rounding.
    const Case cases[] = {{255, 255, 255}, {128, 255, 128}, {128, 128, 64}, {0, 255, 0}, {255, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.menu) + " x " + std::to_string(c.item));
        Scene* scene = Scene::create();
        // Both pictures of the item use the same white texture, so the shade doesn't depend on
        // which of them is shown.
        MenuImageItem* item = MenuImageItem::create(Sprite::createWithTexture(white.get()),
                                                    Sprite::createWithTexture(white.get()));
        item->setPosition(100, 100);
        item->setOpacity(c.item);
        Menu* menu = Menu::create({item});
        menu->setOpacity(c.menu);
        scene->addChild(menu);
        runScene(scene);
        Rgba got = pixelAt(frame(), 100, 100);
        EXPECT_NEAR(got.r, c.shade, 1);
        EXPECT_EQ(got.a, 255);
        EXPECT_EQ(item->opacity(), c.item) << "reading keeps the item's own opacity";
    }
}

TEST_F(FrameBufferTest, AParkedSpriteDrawsNothing) {
    RefPtr<Texture> white = solid(64, 64, kWhite);
    struct Case {
        const char* name;
        Point position;
        float scale;
    };
    // The enlarged sprite is 64000 units wide and still far from the screen. The last case has a y
    // within the screen, so x alone must keep it out.
    const Case cases[] = {{"far up and right", Point(1e8f, 1e8f), 1},
                          {"far and enlarged", Point(1e8f, 1e8f), 1000},
                          {"far down and left", Point(-645564, -45564), 1},
                          {"parked in x only", Point(645564, 500), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = nullptr;
        Scene* scene = sceneWithSprite(white.get(), c.position, &sprite);
        sprite->setScale(c.scale);
        // Turned by 45 degrees, so its edges are not parallel to the screen's.
        sprite->setRotation(45);
        runScene(scene);
        EXPECT_TRUE(boxIs(frame(), 0, 0, 768, 1024, kOpaqueBlack));
    }
}

TEST_F(FrameBufferTest, ASavedFrameReadsBackWithTheSamePixels) {
    RefPtr<Texture> red = solid(40, 20, kRed), green = solid(10, 10, kGreen), blue = solid(60, 60, kBlue);
    runScene(threeSpriteScene(red, green, blue));
    std::string path = scratch() / "shot.png";
    ASSERT_TRUE(FrameBuffer::shared().saveToFile(path, false));
    std::optional<Image> back = Image::loadPng(path);
    ASSERT_TRUE(back);
    // No frame is run between saving and reading, so both hold the same picture.
    Image shot = frame();
    ASSERT_EQ(back->width(), shot.width());
    EXPECT_TRUE(std::equal(shot.data(), shot.data() + shot.width() * shot.height() * 4, back->data()));
}

TEST_F(FrameBufferTest, AFailedSaveReturnsFalseAndLogsOneLine) {
    runScene(Scene::create());
    // Drops whatever starting the scene may have logged, so that the count below is the save's
    // alone.
    logs().clear();
    // The folder doesn't exist and must not be created for the save; the one line logged has to
    // name the path.
    EXPECT_FALSE(FrameBuffer::shared().saveToFile(scratch() / "no-such-folder/shot.png", true));
    EXPECT_EQ(logs().lines().size(), 1u);
    EXPECT_EQ(logs().count("no-such-folder/shot.png"), 1u);
}

TEST_F(FrameBufferTest, ANarrowedColourMaskDoesNotSpoilTheNextFrame) {
    RefPtr<Texture> white = solid(10, 10, kWhite);
    Sprite* sprite = nullptr;
    runScene(sceneWithSprite(white.get(), Point(50, 50), &sprite));
    // Left narrowed when the next frame starts; the test doesn't put it back.
    FrameBuffer::shared().renderer().setColorMask(ColorMask::alphaOnly());
    stepFrames(1);
    EXPECT_EQ(pixelAt(frame(), 50, 50), kWhite);
}

} // namespace
} // namespace engine::testing
