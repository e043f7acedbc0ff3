/*
 * Draws sprites into off-screen pictures and compares exact pixels, both in the picture itself and
 * in the frame that shows it. A test usually calls begin, visits nodes, calls end and then reads
 * image(); what a scene shows is read with frame() after runScene or stepFrames has drawn it. The
 * stack of render targets and the colour mask are shared state outside the pictures, so a test
 * that changes either puts it back before it goes on. Boxes passed to boxIs count y upwards, while
 * pixels read straight from an Image count rows from the top.
 */
#include "engine/RenderTexture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Layer.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using RenderTextureTest = RenderTest;

// The position is where the sprite's centre lands: a 4 x 4 texture placed at (8, 8) covers 6 to 10
// both ways. The boxes expected below are worked out from that.
Sprite* spriteAt(Texture* texture, Point position) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(position);
    return sprite;
}

// The PNG colour type byte of a file: 2 for RGB, 6 for RGB with alpha.
int pngColorType(const std::string& path) {
    // A PNG starts with 8 signature bytes, then 4 of chunk length, 4 of chunk type, 4 of width, 4
    // of height and 1 of bit depth, which puts the colour type at offset 25.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as no bytes and gives -1, which equals neither colour
    // type the tests expect.
    return bytes.size() > 25 ? bytes[25] : -1;
}

TEST_F(RenderTextureTest, ASizeOutsideTheLimitsGivesNoTexture) {
    // Zero and negative sides are refused on either axis, as is one pixel past the largest side.
    const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 10}, {RenderTexture::kMaxSide + 1, 10}};
    for (const auto& size : sizes) {
        // Cleared in each round so that the count below belongs to this one create call: one
        // refusal, one log line.
        logs().clear();
        EXPECT_EQ(RenderTexture::create(size[0], size[1]), nullptr);
        EXPECT_EQ(logs().lines().size(), 1u);
    }
    // A tall size within the limit works, and a new picture starts fully clear without any call to
    // clear.
    RenderTexture* texture = RenderTexture::create(768, 1288);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->contentSize(), Size(768, 1288));
    EXPECT_TRUE(boxIs(texture->image(), 0, 0, 768, 1288, kClear));
}

TEST_F(RenderTextureTest, AVisitedNodeDrawsWithItsOwnTransformOnly) {
    RefPtr<Texture> red = solid(4, 2, kRed);
    RefPtr<RenderTexture> picture = RenderTexture::create(32, 32);
    // The ancestors move, turn and squeeze; none of it reaches the picture.
    Layer* layer = Layer::create();
    layer->setPosition(300, 300);
    layer->setScale(0.5f, 0.8f);
    layer->setRotation(30);
    // The 4 x 2 texture at scale 2 covers 8 x 4, so around (10, 20) it fills x 6 to 14 and y 18 to
    // 22. Had the layer's half scale or its offset of 300 been applied, the red would be smaller
    // or outside the 32 x 32 picture.
    Sprite* sprite = spriteAt(red.get(), Point(10, 20));
    sprite->setScale(2);
    layer->addChild(sprite);
    Scene* scene = Scene::create();
    scene->addChild(layer);
    runScene(scene);

    picture->beginWithClear(kClear);
    // The depth counts open targets: one between begin and end, and none again afterwards.
    EXPECT_EQ(renderTargetDepth(), 1u);
    sprite->visit();
    picture->end();
    EXPECT_EQ(renderTargetDepth(), 0u);
    // Complete when end returns: 8 x 4 pixels centred on (10, 20).
    Image image = picture->image();
    EXPECT_TRUE(boxIs(image, 6, 18, 14, 22, kRed));
    EXPECT_TRUE(boxIs(image, 0, 0, 6, 32, kClear));
    EXPECT_TRUE(boxIs(image, 14, 0, 32, 32, kClear));
    EXPECT_TRUE(boxIs(image, 6, 22, 14, 32, kClear));
}

TEST_F(RenderTextureTest, ABareVisitOutsideBeginAndEndDrawsNothing) {
    RefPtr<Texture> red = solid(4, 4, kRed);
    RefPtr<RenderTexture> picture = RenderTexture::create(16, 16);
    RefPtr<Sprite> sprite = spriteAt(red.get(), Point(8, 8));
    // The empty begin and end pair shows that a finished pass does not leave the picture as the
    // target of later visits.
    picture->begin();
    picture->end();
    sprite->visit();
    EXPECT_TRUE(boxIs(picture->image(), 0, 0, 16, 16, kClear));
}

TEST_F(RenderTextureTest, ClearingFillsThePictureInsideOrOutsideBeginAndEnd) {
    RefPtr<RenderTexture> picture = RenderTexture::create(8, 8);
    // The float form takes channels from 0 to 1, so (0, 0, 1, 1) is opaque blue. Outside begin and
    // end the clear still goes to this picture.
    picture->clear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(boxIs(picture->image(), 0, 0, 8, 8, kBlue));
    picture->begin();
    picture->clear(kGreen);
    picture->end();
    EXPECT_TRUE(boxIs(picture->image(), 0, 0, 8, 8, kGreen));
    picture->beginWithClear(0, 0, 0, 0);
    picture->end();
    EXPECT_TRUE(boxIs(picture->image(), 0, 0, 8, 8, kClear));
}

// The spa's erase: a stamp with the blend (zero, one minus source alpha), alpha writes only.
TEST_F(RenderTextureTest, AnAlphaOnlyEraseClearsCoveredPixelsAndShowsTheSpriteBeneath) {
    RefPtr<Texture> blue = solid(64, 64, kBlue), red = solid(64, 64, kRed), stampImage = solid(8, 8, kWhite);
    Scene* scene = Scene::create();
    // Both children have order 3, so the one added later is drawn on top: the picture covers the
    // blue sprite.
    scene->addChild(spriteAt(blue.get(), Point(32, 32)), 3);
    RenderTexture* picture = RenderTexture::create(64, 64);
    picture->setPosition(32, 32);
    scene->addChild(picture, 3);
    runScene(scene);

    picture->begin();
    spriteAt(red.get(), Point(32, 32))->visit();
    picture->end();
    // frame() shows what was last drawn, so a step is needed before a change to the picture can be
    // seen on screen.
    stepFrames(1);
    EXPECT_TRUE(boxIs(frame(), 0, 0, 64, 64, kRed)) << "the picture covers the sprite";

    RefPtr<Sprite> stamp = spriteAt(stampImage.get(), Point(20, 20));
    stamp->setBlendFunc(BlendFunc::erase());
    picture->begin();
    // The mask applies to whatever is drawn next, not to this picture alone, so it goes back to
    // all channels straight after the stamp.
    setColorMask(ColorMask::alphaOnly());
    stamp->visit();
    setColorMask(ColorMask::all());
    picture->end();

    // The 8 x 8 stamp at (20, 20) covers 16 to 24. Its alpha is 255, so what stays is 255 * (1 -
    // 1) = 0, and a pixel without alpha reads back with its colour at zero too.
    Image image = picture->image();
    EXPECT_TRUE(boxIs(image, 16, 16, 24, 24, kClear)) << "erased, with no colour left behind";
    EXPECT_TRUE(boxIs(image, 0, 0, 64, 16, kRed));
    EXPECT_TRUE(boxIs(image, 24, 16, 64, 64, kRed));
    EXPECT_TRUE(boxIs(image, 0, 24, 24, 64, kRed));
    stepFrames(1);
    EXPECT_TRUE(boxIs(frame(), 16, 16, 24, 24, kBlue)) << "the sprite beneath shows through";
    EXPECT_TRUE(boxIs(frame(), 24, 24, 64, 64, kRed));
    EXPECT_TRUE(boxIs(frame(), 0, 64, 64, 80, kOpaqueBlack));
}

TEST_F(RenderTextureTest, DrawingOnePictureIntoAnotherKeepsBothContents) {
    RefPtr<Texture> red = solid(8, 16, kRed), green = solid(8, 16, kGreen);
    RefPtr<RenderTexture> mask = RenderTexture::create(16, 16), layer = RenderTexture::create(16, 16);
    // Visiting the mask applies its own position, and (8, 8) centres its 16 x 16 picture on the
    // layer.
    mask->setPosition(8, 8);
    mask->begin();
    spriteAt(red.get(), Point(4, 8))->visit();
    mask->end();
    layer->begin();
    spriteAt(green.get(), Point(12, 8))->visit();
    layer->end();

    // A second begin without a clear keeps the green half drawn before. The mask is red at x 0 to
    // 8 and clear beyond, so the green at 8 to 16 stays.
    layer->begin();
    mask->visit();
    layer->end();
    EXPECT_TRUE(boxIs(layer->image(), 0, 0, 8, 16, kRed));
    EXPECT_TRUE(boxIs(layer->image(), 8, 0, 16, 16, kGreen));
    EXPECT_TRUE(boxIs(mask->image(), 0, 0, 8, 16, kRed)) << "the source keeps its own picture";
    EXPECT_TRUE(boxIs(mask->image(), 8, 0, 16, 16, kClear));
}

TEST_F(RenderTextureTest, BeginAndEndOfDifferentPicturesNest) {
    RefPtr<Texture> red = solid(4, 4, kRed), blue = solid(4, 4, kBlue);
    RefPtr<RenderTexture> outer = RenderTexture::create(8, 8), inner = RenderTexture::create(8, 8);
    outer->begin();
    inner->begin();
    spriteAt(blue.get(), Point(4, 4))->visit();
    // The inner picture is the current target here. Were this call to close anything, the red
    // sprite below would miss the outer picture.
    outer->end(); // out of order: ignored
    EXPECT_TRUE(outer->isDrawing());
    inner->end();
    spriteAt(red.get(), Point(4, 4))->visit();
    outer->end();
    EXPECT_FALSE(outer->isDrawing());
    EXPECT_EQ(renderTargetDepth(), 0u);
    EXPECT_TRUE(boxIs(inner->image(), 2, 2, 6, 6, kBlue));
    EXPECT_TRUE(boxIs(outer->image(), 2, 2, 6, 6, kRed));
    // Drops whatever was logged so far, so that the count covers this last call alone.
    logs().clear();
    outer->end();
    EXPECT_EQ(logs().lines().size(), 1u) << "an end without begin is reported";
}

TEST_F(RenderTextureTest, ThePictureDrawsAsItsSpriteWithTheNodesTransformAndOpacity) {
    RefPtr<Texture> white = solid(10, 10, kWhite);
    RenderTexture* picture = RenderTexture::create(10, 10);
    picture->begin();
    spriteAt(white.get(), Point(5, 5))->visit();
    picture->end();
    picture->setPosition(100, 100);
    picture->setScale(2);
    picture->setOpacity(128);
    Scene* scene = Scene::create();
    scene->addChild(picture);
    runScene(scene);
    Image shot = frame();
    // The 10 x 10 picture at scale 2 spans 90 to 110, so 91 and 108 lie inside and 89 and 110
    // outside. White at opacity 128 over black gives 255 * 128 / 255 = 128.
    EXPECT_NEAR(pixelAt(shot, 91, 91).r, 128, 1);
    EXPECT_NEAR(pixelAt(shot, 108, 108).r, 128, 1);
    EXPECT_EQ(pixelAt(shot, 89, 100), kOpaqueBlack);
    EXPECT_EQ(pixelAt(shot, 110, 100), kOpaqueBlack);
    picture->sprite()->setVisible(false);
    stepFrames(1);
    EXPECT_EQ(pixelAt(frame(), 100, 100), kOpaqueBlack) << "the sprite is the one on screen";
}

// An empty picture is skipped on screen; whatever makes it hold something again (drawing into
// it, an opaque clear, pixels written by hand) shows at once.
TEST_F(RenderTextureTest, AClearedPictureShowsAgainOnceItHoldsSomething) {
    RefPtr<Texture> white = solid(10, 10, kWhite);
    RenderTexture* picture = RenderTexture::create(20, 20);
    picture->setPosition(100, 100);
    Scene* scene = Scene::create();
    scene->addChild(picture);
    runScene(scene);
    EXPECT_EQ(pixelAt(frame(), 100, 100), kOpaqueBlack);

    picture->begin();
    spriteAt(white.get(), Point(10, 10))->visit();
    picture->end();
    stepFrames(1);
    EXPECT_EQ(pixelAt(frame(), 100, 100), kWhite);

    // Back to an empty picture, so the next step has to notice the opaque clear by itself.
    picture->clear(0, 0, 0, 0);
    stepFrames(1);
    EXPECT_EQ(pixelAt(frame(), 100, 100), kOpaqueBlack);

    picture->clear(1, 1, 1, 1);
    stepFrames(1);
    EXPECT_EQ(pixelAt(frame(), 100, 100), kWhite);

    picture->clear(0, 0, 0, 0);
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x)
            picture->texture()->mutableImage().setPixel(x, y, kWhite);
    // Pixels written through mutableImage have to be announced with markChanged. The 4 x 4 block
    // covers the picture's centre, which lands on (100, 100).
    picture->texture()->markChanged();
    stepFrames(1);
    EXPECT_EQ(pixelAt(frame(), 100, 100), kWhite);
}

TEST_F(RenderTextureTest, SavingWithAlphaReadsBackTheSamePicture) {
    RefPtr<Texture> red = solid(6, 4, kRed);
    RefPtr<Texture> glass = Texture::create(Image(4, 4, {0, 255, 0, 100}));
    RefPtr<RenderTexture> picture = RenderTexture::create(16, 12);
    picture->begin();
    // Red covers x 0 to 6 and y 8 to 12, which are rows 0 to 3 of the file. The glass covers x 10
    // to 14 and y 0 to 4, rows 8 to 11, which is why (12, 10) is read below.
    spriteAt(red.get(), Point(3, 10))->visit();
    spriteAt(glass.get(), Point(12, 2))->visit();
    picture->end();

    ASSERT_TRUE(picture->saveToFile("Image_Save.png", true));
    std::string path = scratch() / "Image_Save.png";
    EXPECT_EQ(pngColorType(path), 6);
    std::optional<Image> back = Image::loadPng(path);
    ASSERT_TRUE(back);
    Image image = picture->image();
    ASSERT_EQ(back->width(), 16);
    ASSERT_EQ(back->height(), 12);
    // Compares 16 * 12 pixels of four bytes each, so colour and alpha both have to survive the
    // round trip exactly.
    EXPECT_TRUE(std::equal(image.data(), image.data() + 16 * 12 * 4, back->data()));
    // Upright: the red block at the top-left of the picture is in the file's first rows.
    EXPECT_EQ(back->pixel(0, 0), kRed);
    EXPECT_EQ(back->pixel(0, 11), kClear);
    EXPECT_EQ(back->pixel(12, 10), (Rgba{0, 255, 0, 100}));
}

TEST_F(RenderTextureTest, SavingAsRgbDropsAlpha) {
    RefPtr<Texture> glass = Texture::create(Image(4, 4, {0, 255, 0, 100}));
    RefPtr<RenderTexture> picture = RenderTexture::create(8, 8);
    picture->beginWithClear(kRed);
    spriteAt(glass.get(), Point(2, 2))->visit();
    picture->end();
    ASSERT_TRUE(picture->saveToFile("Image_Save.png", false));
    std::string path = scratch() / "Image_Save.png";
    EXPECT_EQ(pngColorType(path), 2);
    std::optional<Image> back = Image::loadPng(path);
    ASSERT_TRUE(back);
    Image image = picture->image();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // A file without alpha loads as opaque, so the wanted pixel keeps its colour and takes
            // alpha 255.
            Rgba want = image.pixel(x, y);
            want.a = 255;
            ASSERT_EQ(back->pixel(x, y), want) << x << "," << y;
        }
}

TEST_F(RenderTextureTest, AFailedSaveReturnsFalseAndLogsOnce) {
    RefPtr<RenderTexture> picture = RenderTexture::create(8, 8);
    logs().clear();
    // Saving does not create the missing folder; the one log line has to name the file.
    EXPECT_FALSE(picture->saveToFile("missing-folder/Image_Save.png", true));
    EXPECT_EQ(logs().lines().size(), 1u);
    EXPECT_EQ(logs().count("Image_Save.png"), 1u);
}

} // namespace
} // namespace engine::testing
