/*
 * Draws quads with the software renderer and checks the pixels that come out, against colours
 * worked out by hand or against a second drawing of the same thing. The first group of tests draws
 * immediately: clear, drawQuad, then frameImage, with pushTarget and popTarget sending the drawing
 * into a texture instead of the frame. The second group runs whole frames between beginFrame and
 * endFrame on a renderer that keeps its last frame and redraws what changed, and compares each
 * with a renderer that draws everything anew. Quads count y upwards, while image rows start at the
 * top. Quads hold plain texture pointers, so the tests keep the textures alive with references of
 * their own.
 */
#include "engine/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Files.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "harness/ScratchFolder.h"

namespace engine {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Textures come from create with a reference held by the autorelease pool, and texture() adds one
// for the caller. The drain after each test drops the pool's share, so no texture outlives its
// test.
class SoftwareRendererTest : public ::testing::Test {
  protected:
    void TearDown() override { AutoreleasePool::drain(); }

    RefPtr<Texture> texture(Image image) { return RefPtr<Texture>(Texture::create(std::move(image))); }
};

// Takes the whole texture as source, in texels, and the texture's own size as the quad's size, so
// under a plain translation one texel covers one target pixel.
Quad quadOf(const Texture* texture, const Affine& toTarget) {
    Quad q;
    q.texture = texture;
    q.source = Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight()));
    q.size = texture->size();
    q.toTarget = toTarget;
    return q;
}

// Without a texture the quad is filled with its colour. The quad itself starts at its own origin,
// so the rectangle's corner goes into the transform; a caller that sets toTarget afterwards, as
// the shared edge test does, replaces that position.
Quad solidQuad(Rect r, Rgba color, BlendFunc blend = BlendFunc::normal()) {
    Quad q;
    q.size = r.size;
    q.toTarget = Affine::translation(r.origin.x, r.origin.y);
    q.color = color;
    q.blend = blend;
    return q;
}

// The pixel whose centre is at (x + 0.5, y + 0.5) in target coordinates (y up).
Rgba at(const Image& frame, int x, int y) {
    // In a frame 64 high, y 0 reads row 63 and y 63 reads row 0.
    return frame.pixel(x, frame.height() - 1 - y);
}

// The channels are widened to int before subtracting, so 0 against 1 differs by 1 and cannot wrap
// round. Alpha has to be close as well.
bool near(Rgba a, Rgba b, int tolerance) {
    auto close = [&](int p, int q) { return std::abs(p - q) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

std::string show(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

TEST_F(SoftwareRendererTest, TransformedQuadLandsWhereItsTransformSays) {
    RefPtr<Texture> white = texture(Image(10, 6, kWhite));
    // Read from right to left: the centre (5, 3) of the 10 x 6 texture moves to the origin, is
    // scaled, sheared and turned there, and then goes to the middle of the 64 x 64 target. The
    // shape therefore stays centred on (32, 32) in each case.
    auto centred = [](float degrees, float sx, float sy, float shear = 0) {
        Affine shearing{1, 0, shear, 1, 0, 0};
        return Affine::translation(32, 32) * Affine::rotationClockwise(degrees) * shearing *
               Affine::scaling(sx, sy) * Affine::translation(-5, -3);
    };
    struct Case {
        const char* name;
        Affine transform;
    };
    const Case cases[] = {
        {"rotated and scaled", centred(30, 2, 1.5f)},
        {"quarter turn", centred(90, 3, 2)},
        {"mirrored", centred(0, -2.5f, 2)},
        {"upside down", centred(0, 2, -3)},
        {"sheared", centred(0, 2, 2, 0.7f)},
        {"turned past half and mirrored", centred(200, -1.5f, 2.5f)},
    };
    const Rgba tint{255, 128, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareRenderer renderer(64, 64);
        renderer.clear(kBlack);
        Quad q = quadOf(white.get(), c.transform);
        q.color = tint;
        renderer.drawQuad(q);
        Image frame = renderer.frameImage();

        // Decide inside/outside here from the transform alone, with a margin of one pixel.
        Affine toLocal = c.transform.inverted();
        // How far the texture position moves for one target pixel to the right and one up. The
        // differences leave out the translation.
        Point unitX = toLocal.apply(Point(1, 0)) - toLocal.apply(Point(0, 0));
        Point unitY = toLocal.apply(Point(0, 1)) - toLocal.apply(Point(0, 0));
        int inside = 0, outside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Samples at the pixel's centre, the point that at() describes too.
                Point local = toLocal.apply(Point(x + 0.5f, y + 0.5f));
                // Distance (in target pixels) from the centre to the nearest edge, signed.
                float du = std::min(local.x, 10 - local.x) / std::hypot(unitX.x, unitY.x);
                // Dividing by the length of the gradient turns texture units into target pixels.
                // At a plain scale of 2, a step of one pixel moves 0.5 in the texture, so a point
                // 1 unit from the edge is 1 / 0.5 = 2 pixels from it.
                float dv = std::min(local.y, 6 - local.y) / std::hypot(unitX.y, unitY.y);
                float margin = std::min(du, dv);
                Rgba got = at(frame, x, y);
                // The texture is white throughout, so a covered pixel shows exactly the tint
                // however it is filtered. Pixels within one pixel of an edge are not judged, since
                // rounding may put them on either side.
                if (margin > 1) {
                    ++inside;
                    EXPECT_EQ(got, tint) << x << "," << y << " " << show(got);
                } else if (margin < -1) {
                    ++outside;
                    EXPECT_EQ(got, kBlack) << x << "," << y << " " << show(got);
                }
            }
        // Guards against a loop that judged nothing. The smallest shape here is 20 x 9, or 180
        // pixels, which leaves well over 40 away from its edges.
        EXPECT_GT(inside, 40);
        EXPECT_GT(outside, 1000);
    }
}

// A 3 x 2 picture with six distinct colours, and the same picture placed in an atlas, plain
// and turned clockwise, among pixels of a colour it must never show.
const Rgba kPicture[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                             {{255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}}};
// Opaque and unlike the six picture colours, so a pixel taken from outside the region is
// recognised.
constexpr Rgba kBleed{90, 90, 90, 255};

// The region starts at column 2, row 3 in both layouts, 3 x 2 when plain and 2 x 3 when turned.
// Turned, picture pixel (0, 0) goes to atlas (3, 3) and (2, 1) goes to (2, 5).
Image atlasWithPicture(bool turned) {
    Image atlas(8, 8, kBleed);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Turned clockwise, picture pixel (x, y) lands at (1 - y, x) of a 2 x 3 region.
            if (turned)
                atlas.setPixel(2 + (1 - y), 3 + x, kPicture[y][x]);
            else
                atlas.setPixel(2 + x, 3 + y, kPicture[y][x]);
        }
    return atlas;
}

TEST_F(SoftwareRendererTest, AtlasRegionsTurnedRegionsAndFlipsShowThePicture) {
    RefPtr<Texture> plain = texture(atlasWithPicture(false));
    RefPtr<Texture> turned = texture(atlasWithPicture(true));
    struct Case {
        const char* name;
        const Texture* texture;
        Rect source;
        bool rotated, flipX, flipY;
    };
    // The source of a turned region has the size it takes up in the atlas, 2 x 3, while the quad's
    // size stays that of the upright picture, 3 x 2.
    const Case cases[] = {
        {"plain", plain.get(), Rect(2, 3, 3, 2), false, false, false},
        {"turned", turned.get(), Rect(2, 3, 2, 3), true, false, false},
        {"plain flipped x", plain.get(), Rect(2, 3, 3, 2), false, true, false},
        {"turned flipped y", turned.get(), Rect(2, 3, 2, 3), true, false, true},
        {"plain flipped both", plain.get(), Rect(2, 3, 3, 2), false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareRenderer renderer(16, 16);
        renderer.clear(kBlack);
        Quad q;
        q.texture = c.texture;
        q.source = c.source;
        q.sourceRotated = c.rotated;
        q.size = Size(3, 2);
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        // Whole numbers and no scaling put pixel centres on texel centres, so the colours can be
        // compared exactly. The quad fills x 4 to 7 and y 5 to 7.
        q.toTarget = Affine::translation(4, 5);
        renderer.drawQuad(q);
        Image frame = renderer.frameImage();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Flips act on the upright picture, also for a turned region: with flipX, column 0
                // shows picture column 2.
                int px = c.flipX ? 2 - x : x, py = c.flipY ? 1 - y : y;
                // Picture row 0 is its top: target y 6.
                EXPECT_EQ(at(frame, 4 + x, 6 - y), kPicture[py][px]) << x << "," << y;
            }
        // One pixel beyond the left, right, top and bottom edges, where the clear colour has to
        // remain.
        EXPECT_EQ(at(frame, 3, 5), kBlack);
        EXPECT_EQ(at(frame, 7, 5), kBlack);
        EXPECT_EQ(at(frame, 4, 7), kBlack);
        EXPECT_EQ(at(frame, 4, 4), kBlack);

        // Enlarged, rotated and filtered, the region still never shows its neighbours.
        SoftwareRenderer big(64, 64);
        big.clear(kBlack);
        // Centres the 3 x 2 picture, enlarges it to 21 x 18 and turns it by 17 degrees, so samples
        // fall between texels and right up to the border of the region.
        q.toTarget = Affine::translation(32, 32) * Affine::rotationClockwise(17) * Affine::scaling(7, 9) *
                     Affine::translation(-1.5f, -1);
        big.drawQuad(q);
        Image enlarged = big.frameImage();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_NE(enlarged.pixel(x, y), kBleed) << x << "," << y;
    }
}

TEST_F(SoftwareRendererTest, BlendFunctionsAndColourMasks) {
    // Destination: straight (200, 100, 0, 255). Source texel: straight (0, 0, 255) at alpha 128.
    const Rgba dst{200, 100, 0, 255};
    const Rgba src{0, 0, 255, 128};
    struct Case {
        const char* name;
        BlendFunc blend;
        ColorMask mask;
        Rgba expected;
    };
    // Premultiplied, the source is (0, 0, 128, 128), which leaves 127 / 255 of the destination
    // under normal blending: 200 becomes 100, 100 becomes 50 and alpha is 128 + 127 = 255.
    // Multiply adds 128 * 0 in blue and 128 * 255 / 255 in alpha. Erase takes alpha down to 127
    // while the straight colour stays (200, 100, 0), with or without colour writes.
    const Case cases[] = {
        {"normal", BlendFunc::normal(), ColorMask::all(), {100, 50, 128, 255}},
        {"straight alpha over, same as normal",
         BlendFunc::alphaNonPremultiplied(),
         ColorMask::all(),
         {100, 50, 128, 255}},
        {"additive", BlendFunc::additive(), ColorMask::all(), {200, 100, 128, 255}},
        {"erase", BlendFunc::erase(), ColorMask::all(), {200, 100, 0, 127}},
        {"erase alpha only", BlendFunc::erase(), ColorMask::alphaOnly(), {200, 100, 0, 127}},
        {"copy", {BlendFactor::One, BlendFactor::Zero}, ColorMask::all(), {0, 0, 255, 128}},
        {"multiply",
         {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha},
         ColorMask::all(),
         {100, 50, 0, 255}},
        {"nothing writable", BlendFunc::normal(), {false, false, false, false}, dst},
        {"normal, colour only", BlendFunc::normal(), {true, true, true, false}, {100, 50, 128, 255}},
        {"normal, alpha only keeps colour", BlendFunc::normal(), ColorMask::alphaOnly(), dst},
    };
    RefPtr<Texture> tex = texture(Image(4, 4, src));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareRenderer renderer(8, 8);
        renderer.clear(dst);
        // Set after the clear, so the destination is complete whatever the mask leaves out.
        renderer.setColorMask(c.mask);
        Quad q = quadOf(tex.get(), Affine::translation(2, 2));
        q.blend = c.blend;
        renderer.drawQuad(q);
        EXPECT_EQ(renderer.colorMask(), c.mask);
        Image frame = renderer.frameImage();
        // The quad covers 2 to 6 both ways, so (3, 3) is inside it. One step of tolerance allows
        // for rounding in premultiplied arithmetic.
        EXPECT_TRUE(near(at(frame, 3, 3), c.expected, 1))
            << show(at(frame, 3, 3)) << " want " << show(c.expected);
        EXPECT_EQ(at(frame, 0, 0), dst) << "outside the quad";
    }
}

TEST_F(SoftwareRendererTest, TintAndOpacityMultiplyTheTexture) {
    RefPtr<Texture> tex = texture(Image(4, 4, {200, 100, 50, 255}));
    struct Case {
        Rgba color;
        Rgba expected; // over black
    };
    // Each channel is multiplied by the tint and then weighted by the opacity: for (128, 255, 0,
    // 128), red is 200 * 128 / 255 = 100, then 100 * 128 / 255 = 50. The result stays opaque
    // because the background is, and opacity 0 leaves plain black.
    const Case cases[] = {
        {{255, 255, 255, 255}, {200, 100, 50, 255}}, {{255, 255, 255, 128}, {100, 50, 25, 255}},
        {{128, 255, 0, 255}, {100, 100, 0, 255}},    {{128, 255, 0, 128}, {50, 50, 0, 255}},
        {{255, 255, 255, 0}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SoftwareRenderer renderer(8, 8);
        renderer.clear(kBlack);
        Quad q = quadOf(tex.get(), Affine::translation(2, 2));
        q.color = c.color;
        renderer.drawQuad(q);
        Rgba got = at(renderer.frameImage(), 3, 3);
        EXPECT_TRUE(near(got, c.expected, 1)) << show(c.color) << " gave " << show(got);
    }
}

TEST_F(SoftwareRendererTest, QuadsSharingAnEdgeCoverItOnce) {
    // Two halves of one rectangle, split along a slanted line, added onto black: every pixel
    // is written by exactly one of them.
    SoftwareRenderer renderer(48, 48);
    renderer.clear(kBlack);
    Affine frame = Affine::translation(24.3f, 23.7f) * Affine::rotationClockwise(33);
    // The first quad spans -10 to 0 and the second 0 to 10 along the turned x axis, so they meet
    // at 0. The odd offsets and the 33 degrees keep that edge off the pixel grid.
    for (float offset : {-10.0f, 0.0f}) {
        Quad q = solidQuad(Rect(0, 0, 10, 17), {100, 0, 0, 255}, BlendFunc::additive());
        q.toTarget = frame * Affine::translation(offset, -8.5f);
        renderer.drawQuad(q);
    }
    Image out = renderer.frameImage();
    int covered = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            std::uint8_t red = out.pixel(x, y).r;
            // Additive blending makes double coverage visible: a pixel drawn by both quads would
            // hold 200.
            ASSERT_TRUE(red == 0 || red == 100) << x << "," << y << " red " << int(red);
            covered += red == 100;
        }
    // A seam left uncovered would still pass the check on single pixels, so the total is compared
    // with the area, 340, give or take 20 for the slanted outline.
    EXPECT_NEAR(covered, 20 * 17, 20);
}

TEST_F(SoftwareRendererTest, FarAwayAndDegenerateQuadsDrawNothing) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    RefPtr<Texture> tex = texture(Image(64, 64, kWhite));
    struct Case {
        const char* name;
        Affine transform;
        Size size;
    };
    // Some of these overlap the target along one axis and have to be rejected by the other. The
    // last one covers y 0 to 6.4e7, but its x starts at 1e8. The sizes that are zero, negative or
    // not a number come with an ordinary transform, so the size alone has to stop them.
    const Case cases[] = {
        {"parked at 1e8", Affine::translation(1e8f, 1e8f), Size(64, 64)},
        {"parked at -1e8", Affine::translation(-1e8f, 10), Size(64, 64)},
        {"parked far up", Affine::translation(10, 645564), Size(64, 64)},
        {"zero scale", Affine::translation(8, 8) * Affine::scaling(0, 0), Size(64, 64)},
        {"zero x scale", Affine::translation(8, 8) * Affine::scaling(0, 1), Size(64, 64)},
        {"zero y scale, negative x", Affine::translation(8, 8) * Affine::scaling(-2, 0), Size(64, 64)},
        {"vanishing scale", Affine::translation(8, 8) * Affine::scaling(1e-20f, 1e-20f), Size(64, 64)},
        {"collinear axes", Affine{1, 1, 2, 2, 3, 3}, Size(64, 64)},
        {"not a number", Affine{kNaN, 0, 0, 1, 0, 0}, Size(64, 64)},
        {"infinite offset", Affine{1, 0, 0, 1, kInf, 0}, Size(64, 64)},
        {"zero size", Affine::identity(), Size(0, 0)},
        {"negative size", Affine::identity(), Size(-5, 5)},
        {"size not a number", Affine::identity(), Size(kNaN, 4)},
        {"huge scale parked far", Affine::translation(1e8f, 0) * Affine::scaling(1e6f, 1e6f), Size(64, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareRenderer renderer(32, 32);
        renderer.clear(kBlack);
        Quad q = quadOf(tex.get(), c.transform);
        q.size = c.size;
        renderer.drawQuad(q);
        // The same geometry without a texture, so that filling with a plain colour has to reject
        // it too.
        Quad solid = q;
        solid.texture = nullptr;
        renderer.drawQuad(solid);
        Image frame = renderer.frameImage();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(frame.pixel(x, y), kBlack) << x << "," << y;
    }
}

TEST_F(SoftwareRendererTest, EnormousQuadsCoveringTheTargetStaySane) {
    // Scales this large put texel steps far beyond the picture; the draw must stay in range.
    RefPtr<Texture> tex = texture(Image(2, 2, kWhite));
    // The quad reaches from about 8 - scale to 8 + scale, so the target is a tiny spot near its
    // middle. The negative scale mirrors both axes as well.
    for (float scale : {1e6f, 1e20f, -1e30f}) {
        SoftwareRenderer renderer(16, 16);
        renderer.clear(kBlack);
        renderer.drawQuad(quadOf(tex.get(), Affine::translation(8, 8) * Affine::scaling(scale, scale) *
                                                Affine::translation(-1, -1)));
        EXPECT_EQ(at(renderer.frameImage(), 8, 8), kWhite) << scale;
    }
}

TEST_F(SoftwareRendererTest, AlphaOnlyEraseShowsWhatLiesBeneath) {
    const Rgba face{200, 60, 40, 255};
    RefPtr<Texture> picture = texture(Image(8, 8, face));
    // Stamp: opaque left half, a half-transparent column, a transparent rest.
    Image stampImage(8, 8, {255, 255, 255, 0});
    // Every row is the same, so the result does not depend on which way up the stamp is drawn.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x)
            stampImage.setPixel(x, y, {255, 255, 255, 255});
        stampImage.setPixel(4, y, {255, 255, 255, 128});
    }
    RefPtr<Texture> stamp = texture(stampImage);

    SoftwareRenderer renderer(16, 16);
    renderer.pushTarget(picture.get());
    // While a texture is pushed it is the current target; a null target, as after the pop, means
    // the frame itself.
    EXPECT_EQ(renderer.currentTarget(), picture.get());
    renderer.setColorMask(ColorMask::alphaOnly());
    Quad erase = quadOf(stamp.get(), Affine::identity());
    erase.blend = BlendFunc::erase();
    renderer.drawQuad(erase);
    renderer.setColorMask(ColorMask::all());
    renderer.popTarget();
    EXPECT_EQ(renderer.currentTarget(), nullptr);

    const Image& erased = picture->image();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(erased.pixel(x, y), Rgba{}) << "no colour left at " << x << "," << y;
        // The half-transparent column leaves 255 * (1 - 128 / 255) = 127 of alpha, and its
        // straight colour is still that of the face.
        EXPECT_TRUE(near(erased.pixel(4, y), {200, 60, 40, 127}, 1)) << show(erased.pixel(4, y));
        for (int x = 5; x < 8; ++x)
            EXPECT_EQ(erased.pixel(x, y), face);
    }

    // Drawn over a background, the erased part shows the background only.
    renderer.clear(kBlue);
    // Placed at (4, 4), picture columns 1, 4 and 6 land at x 5, 8 and 10. Column 4 gives red 200 *
    // 127 / 255 = 100 and blue 40 * 127 / 255 + 128, about 148, within one of the 147 expected.
    renderer.drawQuad(quadOf(picture.get(), Affine::translation(4, 4)));
    Image frame = renderer.frameImage();
    EXPECT_EQ(at(frame, 5, 5), kBlue);
    EXPECT_TRUE(near(at(frame, 8, 5), {100, 30, 147, 255}, 1)) << show(at(frame, 8, 5));
    EXPECT_EQ(at(frame, 10, 5), face);
    EXPECT_EQ(at(frame, 14, 14), kBlue);

    // A second pass over an erased spot changes nothing more.
    Image before = picture->image();
    renderer.pushTarget(picture.get());
    renderer.setColorMask(ColorMask::alphaOnly());
    // Limits the second pass to the opaque left half of the stamp. The whole stamp would hit the
    // half-erased column again and take its alpha from 127 to about 63.
    erase.size = Size(4, 8);
    erase.source = Rect(0, 0, 4, 8);
    renderer.drawQuad(erase);
    renderer.setColorMask(ColorMask::all());
    renderer.popTarget();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(picture->image().pixel(x, y), before.pixel(x, y));
}

TEST_F(SoftwareRendererTest, TurnedSoftStampErasesWhatItCovers) {
    // A soft round stamp, turned and scaled as strokes draw it: what it leaves of an opaque
    // picture is what drawing the same stamp "over" nothing would not cover.
    Image stampImage(20, 20);
    // Alpha is 255 up to 5 pixels from the centre and falls in a straight line to 0 at 10; at a
    // distance of 7.5 it is 0.5 * 255, cut to 127.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            float d = std::hypot(x + 0.5f - 10, y + 0.5f - 10);
            stampImage.setPixel(x, y,
                                {255, 255, 255, std::uint8_t(std::clamp((10 - d) / 5, 0.0f, 1.0f) * 255)});
        }
    RefPtr<Texture> stamp = texture(stampImage);
    const Rgba face{180, 90, 30, 255};
    for (float degrees : {0.0f, 37.0f, 211.0f}) {
        SCOPED_TRACE(degrees);
        RefPtr<Texture> picture = texture(Image(40, 40, face));
        // Turns and scales the stamp about its own centre (10, 10), then puts that centre at a
        // fractional position so that the edges are filtered.
        Affine place = Affine::translation(19.3f, 21.6f) * Affine::rotationClockwise(degrees) *
                       Affine::scaling(1.3f, 1.3f) * Affine::translation(-10, -10);
        SoftwareRenderer renderer(40, 40);
        renderer.pushTarget(picture.get());
        renderer.setColorMask(ColorMask::alphaOnly());
        Quad erase = quadOf(stamp.get(), place);
        erase.blend = BlendFunc::erase();
        renderer.drawQuad(erase);
        renderer.setColorMask(ColorMask::all());
        renderer.popTarget();

        // Onto a fully clear frame, normal blending leaves the stamp's own filtered alpha in each
        // pixel. Erasing with the same placement should leave 255 minus that.
        renderer.clear({0, 0, 0, 0});
        renderer.drawQuad(quadOf(stamp.get(), place));
        Image coverage = renderer.frameImage();
        int cleared = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                Rgba left = picture->image().pixel(x, y);
                int covered = coverage.pixel(x, y).a;
                // The limit of 2 covers the rounding of two separate drawings.
                ASSERT_NEAR(left.a, 255 - covered, 2) << x << "," << y;
                if (left.a == 0) {
                    ++cleared;
                    EXPECT_EQ(left, Rgba{});
                } else if (left.a > 8) {
                    // Straight colour is recovered by dividing by alpha, so a stored channel that
                    // is off by one grows as alpha falls: at alpha 9 the tolerance is 255 / 9 + 1
                    // = 29, at 255 it is 2. Remaining alphas of 1 to 8 are too coarse for a check
                    // of colour.
                    EXPECT_TRUE(near(left, {face.r, face.g, face.b, left.a}, 255 / left.a + 1)) << show(left);
                }
            }
        // The opaque core has a radius of about 5 * 1.3 = 6.5 pixels, roughly 130 in area, so a
        // smaller count means that full erasing failed.
        EXPECT_GT(cleared, 50);
    }
}

TEST_F(SoftwareRendererTest, DrawingOneTargetIntoAnotherKeepsBoth) {
    // A picture with an opaque, a half-transparent and an empty part, frozen into a second one.
    RefPtr<Texture> first = texture(Image(8, 8));
    RefPtr<Texture> second = texture(Image(8, 8));
    SoftwareRenderer renderer(16, 16);
    renderer.pushTarget(first.get());
    // Leaves columns 0 to 3 opaque, 4 and 5 half transparent and 6 and 7 empty.
    renderer.clear({0, 0, 0, 0});
    renderer.drawQuad(solidQuad(Rect(0, 0, 4, 8), {10, 200, 30, 255}));
    renderer.drawQuad(solidQuad(Rect(4, 0, 2, 8), {100, 0, 200, 128}));
    renderer.popTarget();
    // The pixels are copied and the version noted after the pop, when the drawing into this
    // texture is finished. Drawing from it later must change neither.
    const Image firstPixels = first->image();
    std::uint64_t firstVersion = first->version();

    renderer.pushTarget(second.get());
    renderer.clear({0, 0, 0, 0});
    renderer.drawQuad(solidQuad(Rect(0, 6, 8, 2), {255, 0, 0, 255})); // what the second held
    // No clear comes in between, so the red strip in the top two rows stays wherever the first
    // picture is empty. At column 7, row 0 is red and row 4 is clear.
    renderer.drawQuad(quadOf(first.get(), Affine::identity()));
    renderer.popTarget();

    EXPECT_EQ(first->version(), firstVersion) << "the drawn texture is untouched";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(first->image().pixel(x, y), firstPixels.pixel(x, y));
    const Image& frozen = second->image();
    EXPECT_EQ(frozen.pixel(1, 4), (Rgba{10, 200, 30, 255}));
    EXPECT_TRUE(near(frozen.pixel(4, 4), {100, 0, 200, 128}, 1)) << show(frozen.pixel(4, 4));
    EXPECT_EQ(frozen.pixel(7, 4), Rgba{});
    EXPECT_EQ(frozen.pixel(7, 0), (Rgba{255, 0, 0, 255})) << "the top rows, seen through the empty part";
    EXPECT_EQ(frozen.pixel(1, 0), (Rgba{10, 200, 30, 255}));
}

TEST_F(SoftwareRendererTest, TargetsNestAndTheFrameKeepsItsOwnPixels) {
    RefPtr<Texture> outer = texture(Image(4, 4));
    RefPtr<Texture> inner = texture(Image(4, 4));
    SoftwareRenderer renderer(4, 4);
    renderer.clear(kBlue);
    renderer.pushTarget(outer.get());
    renderer.clear(kWhite);
    renderer.pushTarget(inner.get());
    renderer.clear({0, 255, 0, 255});
    renderer.popTarget();
    // The inner target has been popped, so this goes to the outer one and blackens its left two
    // columns. The inner picture and the frame keep their own clear colours.
    renderer.drawQuad(solidQuad(Rect(0, 0, 2, 4), kBlack));
    renderer.popTarget();
    renderer.popTarget(); // one too many: ignored
    EXPECT_EQ(inner->image().pixel(0, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(outer->image().pixel(0, 0), kBlack);
    EXPECT_EQ(outer->image().pixel(3, 0), kWhite);
    EXPECT_EQ(renderer.frameImage().pixel(0, 0), kBlue);
}

TEST_F(SoftwareRendererTest, ChangedTexturesAreRepreparedAndTheirCopiesGoWithThem) {
    RefPtr<Texture> tex = texture(Image(2, 2, {255, 0, 0, 255}));
    // Drops the pool's reference now; otherwise the reset further down would not destroy the
    // texture.
    AutoreleasePool::drain(); // only `tex` holds it from here on
    SoftwareRenderer renderer(4, 4);
    renderer.clear(kBlack);
    renderer.drawQuad(quadOf(tex.get(), Affine::identity()));
    EXPECT_EQ(at(renderer.frameImage(), 0, 0), (Rgba{255, 0, 0, 255}));

    tex->mutableImage() = Image(2, 2, {0, 255, 0, 255});
    // The version has to move on for the renderer to prepare the new pixels; the write through
    // mutableImage is followed by this call for that reason.
    tex->markChanged();
    renderer.drawQuad(quadOf(tex.get(), Affine::identity()));
    EXPECT_EQ(at(renderer.frameImage(), 0, 0), (Rgba{0, 255, 0, 255}));

    // Still one copy, so the green one took the place of the red one instead of joining it.
    EXPECT_EQ(renderer.cachedTextureCount(), 1u);
    EXPECT_EQ(tex->referenceCount(), 1u) << "a prepared copy keeps no texture alive";
    // This is the last reference, so the texture dies here and its prepared copy has to go at
    // once, without waiting for a frame.
    tex.reset(); // no frame is drawn after this
    EXPECT_EQ(renderer.cachedTextureCount(), 0u);
}

// The headless runner draws a frame only for a shot; render textures still draw through the
// shared renderer all the while. Textures made and dropped meanwhile (a picture for sharing,
// a snapshot layer) must not pile up as prepared copies until the next frame.
TEST_F(SoftwareRendererTest, CopiesGoWhenTheirTexturesDieOrLeaveTheTextureCacheWithoutAFrame) {
    SoftwareRenderer renderer(4, 4);
    for (int i = 0; i < 50; ++i) {
        RefPtr<Texture> made = texture(Image(64, 64, {1, 2, 3, 255}));
        RefPtr<Texture> target = texture(Image(8, 8));
        renderer.pushTarget(target.get());
        renderer.drawQuad(quadOf(made.get(), Affine::identity()));
        renderer.popTarget();
        // The two references of this round still hold their textures at this point. With the pool
        // emptied, both textures die at the end of the round, so nothing may be left after fifty
        // rounds.
        AutoreleasePool::drain();
    }
    EXPECT_EQ(renderer.cachedTextureCount(), 0u);

    harness::ScratchFolder folder;
    ASSERT_TRUE(Image(2, 2, {9, 9, 9, 255}).savePng(folder / "kept.png", true));
    std::vector<std::string> searchPaths = Files::searchPaths();
    // Search paths are shared by the whole process, so they are changed for the one load and put
    // back before the next assertion can leave the test.
    Files::setSearchPaths({folder.path()});
    TextureCache cache;
    RefPtr<Texture> inUse(cache.addImage("kept.png")); // as a sprite holds it
    Files::setSearchPaths(searchPaths);
    ASSERT_TRUE(inUse);
    renderer.drawQuad(quadOf(inUse.get(), Affine::identity()));
    ASSERT_EQ(renderer.cachedTextureCount(), 1u);
    // The texture itself lives on through inUse, so this shows that leaving the cache is enough to
    // drop the prepared copy.
    cache.removeTextureForKey("kept.png");
    EXPECT_EQ(renderer.cachedTextureCount(), 0u);
    renderer.drawQuad(quadOf(inUse.get(), Affine::identity())); // prepared again when drawn again
    EXPECT_EQ(at(renderer.frameImage(), 0, 0), (Rgba{9, 9, 9, 255}));
}

TEST_F(SoftwareRendererTest, ATextureBeingDrawnIntoKeepsItsCopyUntilPopped) {
    SoftwareRenderer renderer(4, 4);
    // A plain pointer on purpose: once the pool is drained, the reference taken by pushTarget is
    // what keeps the texture alive.
    Texture* target = Texture::create(Image(2, 2, {0, 0, 0, 0}));
    renderer.pushTarget(target);
    AutoreleasePool::drain(); // the target alone keeps it now
    // Sends the released notice by hand while the texture is still the target. The copy being
    // drawn into has to survive it, or the clear below would be lost.
    Texture::released(*target);
    renderer.clear({0, 0, 255, 255});
    EXPECT_EQ(renderer.currentTarget(), target);
    // Taken before the pop, which gives up the target's own reference; without it the texture
    // could be gone when its pixels are read.
    RefPtr<Texture> kept(target);
    renderer.popTarget();
    EXPECT_EQ(kept->image().pixel(0, 0), (Rgba{0, 0, 255, 255}));
}

class SoftwareRendererFiles : public SoftwareRendererTest {
  protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's files.
        m_dir = std::filesystem::temp_directory_path() / ("brimwell-renderer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        // The folder goes first, then the base class drains the pool. Leaving out the base call
        // would let textures live on into later tests.
        std::filesystem::remove_all(m_dir);
        SoftwareRendererTest::TearDown();
    }
    std::string path(const char* name) const { return (m_dir / name).string(); }
    std::filesystem::path m_dir;
};

TEST_F(SoftwareRendererFiles, SavedFrameReadsBackUprightAndUnchanged) {
    SoftwareRenderer renderer(6, 4);
    renderer.clear({0, 0, 0, 0});
    // The frame is 4 high, so y 3 is the top row and has to come out as row 0 of the image; y 0
    // comes out as row 3.
    renderer.drawQuad(solidQuad(Rect(0, 3, 6, 1), {255, 0, 0, 255})); // top row, y up
    renderer.drawQuad(solidQuad(Rect(0, 0, 3, 1), {0, 0, 255, 128})); // bottom left, half transparent
    Image frame = renderer.frameImage();
    EXPECT_EQ(frame.pixel(0, 0), (Rgba{255, 0, 0, 255})) << "row 0 of the image is the top";
    EXPECT_TRUE(near(frame.pixel(0, 3), {0, 0, 255, 128}, 1));

    ASSERT_TRUE(frame.savePng(path("frame.png"), true));
    std::optional<Image> back = Image::loadPng(path("frame.png"));
    ASSERT_TRUE(back);
    // Exact equality, also for the half-transparent pixels, since the file stores the values that
    // frameImage returned.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(back->pixel(x, y), frame.pixel(x, y));

    ASSERT_TRUE(frame.savePng(path("frame-rgb.png"), false));
    std::optional<Image> rgb = Image::loadPng(path("frame-rgb.png"));
    ASSERT_TRUE(rgb);
    // Pixels are compared after loading a file without alpha, so the untouched part of the frame
    // comes back as opaque black.
    EXPECT_EQ(rgb->pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(rgb->pixel(5, 2), (Rgba{0, 0, 0, 255})) << "transparent black without its alpha";
}

// ---- Frames drawn from what changed, against the same frames drawn whole ----

constexpr int kWidth = 96, kHeight = 80;

// A picture with soft, partly clear edges, so that filtering and ink trimming both matter.
RefPtr<Texture> blob(int width, int height, Rgba color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The offsets run from -0.5 to 0.5 across the picture, and the fade reaches 0 on the
            // ellipse that touches its sides. For 3 x 3 at alpha 255, the middle gets 255, the
            // sides 141 and the corners 28.
            double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
            double fade = std::max(0.0, 1 - 4 * (dx * dx + dy * dy));
            image.setPixel(x, y, {color.r, color.g, color.b, std::uint8_t(color.a * fade)});
        }
    return RefPtr<Texture>(Texture::create(std::move(image), "blob"));
}

// Sizes are compared first, so the byte comparison of four bytes a pixel stays within both images.
bool samePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), std::size_t(a.width()) * std::size_t(a.height()) * 4) == 0;
}

// Adds up the rectangles as they are listed, so a pixel that lay in two of them would count twice.
int damagedArea(const SoftwareRenderer& renderer) {
    int area = 0;
    for (const PixelRect& r : renderer.frameDamage())
        area += r.width * r.height;
    return area;
}

// Draws frame after frame into one renderer that keeps its frames and into one that draws
// each whole, immediately, and compares them after every frame.
class FrameDamageTest : public ::testing::Test {
  protected:
    // Drops the pool's references to the textures made during the test.
    void TearDown() override { AutoreleasePool::drain(); }

    using Frame = std::function<void(SoftwareRenderer&, int frame)>;

    // Calls the same function once for each renderer with the same index. The function must
    // therefore not change anything that the second call reads, or the two pictures would differ
    // for a reason of the test's own; tests change their variables between calls of draw.
    void draw(const Frame& frame, int index, Rgba clear = kBlack) {
        m_kept.setCheckRedraw(true);
        m_kept.beginFrame(clear);
        frame(m_kept, index);
        m_kept.endFrame();
        // The whole renderer has no frame to begin, so the mask and every pixel are reset by hand.
        m_whole.setColorMask(ColorMask::all());
        m_whole.clear(clear);
        frame(m_whole, index);
    }

    ::testing::AssertionResult sameAsWhole(int index) {
        // Two checks: the kept renderer's own comparison with a whole redraw, which draw()
        // switched on, and then the pixels of the other renderer. The first points at the reuse of
        // old pixels, the second also at a difference between frames and immediate drawing.
        if (!m_kept.lastFrameMatchedFullRedraw())
            return ::testing::AssertionFailure() << "frame " << index << " differs from its own whole redraw";
        if (!samePixels(m_kept.frameImage(), m_whole.frameImage()))
            return ::testing::AssertionFailure() << "frame " << index << " differs from immediate drawing";
        return ::testing::AssertionSuccess();
    }

    // The kept renderer carries its last frame from one draw to the next, while the other starts
    // from a clear each time. Equal sizes let the images be compared byte for byte.
    SoftwareRenderer m_kept{kWidth, kHeight};
    SoftwareRenderer m_whole{kWidth, kHeight};
};

TEST_F(FrameDamageTest, AnUnchangedFrameDrawsNothingAndAMovedQuadOnlyItsTwoPlaces) {
    RefPtr<Texture> picture = blob(12, 10, {250, 200, 40, 255});
    // Captured by reference, so changing it between frames moves the first picture and leaves the
    // other quads alone.
    float x = 10;
    Frame frame = [&](SoftwareRenderer& r, int) {
        r.drawQuad(solidQuad(Rect(0, 0, kWidth, kHeight), {30, 60, 90, 255}));
        r.drawQuad(quadOf(picture.get(), Affine::translation(x, 20)));
        r.drawQuad(quadOf(picture.get(), Affine::translation(60, 50)));
    };
    draw(frame, 0);
    ASSERT_TRUE(sameAsWhole(0));
    EXPECT_EQ(damagedArea(m_kept), kWidth * kHeight) << "the first frame is drawn whole";

    draw(frame, 1);
    ASSERT_TRUE(sameAsWhole(1));
    EXPECT_TRUE(m_kept.frameDamage().empty());

    Image shown = m_kept.frameImage();
    x = 14;
    draw(frame, 2);
    ASSERT_TRUE(sameAsWhole(2));
    // Starts from the frame before the move and reads only the damaged rectangles into it. The
    // result can equal the full frame only if those rectangles contain every changed pixel.
    m_kept.readFrame(shown, m_kept.frameDamage());
    EXPECT_TRUE(samePixels(shown, m_kept.frameImage())) << "reading what changed brings a window up to date";
    EXPECT_GT(damagedArea(m_kept), 0);
    // Moving 12 x 10 pixels by 4 touches 16 x 10 = 160 pixels, far below a quarter of the frame,
    // 1920.
    EXPECT_LT(damagedArea(m_kept), kWidth * kHeight / 4);
    // The still quad fills x 60 to 72 and y 50 to 60, which is rows 20 to 30 counted from the top.
    // No damaged rectangle may overlap that box.
    for (const PixelRect& r : m_kept.frameDamage())
        EXPECT_FALSE(r.x < 72 && r.x + r.width > 60 && r.y < kHeight - 50 && r.y + r.height > kHeight - 60)
            << "the quad that stood still was drawn again";
}

TEST_F(FrameDamageTest, WhatDecidesAPixelCountsAsAChange) {
    RefPtr<Texture> picture = blob(16, 16, {255, 255, 255, 255});
    RefPtr<Texture> other = blob(16, 16, {0, 255, 0, 200});
    struct Case {
        std::string name;
        std::function<void(Quad&)> change;
    };
    // Each case alters one property of an otherwise identical quad. Even 1e-5 counts: floats near
    // 30.5 lie about 2e-6 apart, so the stored offset really becomes another number.
    const std::vector<Case> cases = {
        {"tint",
         [](Quad& q) {
             q.color = {255, 0, 0, 255};
         }},
        {"opacity", [](Quad& q) { q.color.a = 128; }},
        {"blend", [](Quad& q) { q.blend = BlendFunc::additive(); }},
        {"flip", [](Quad& q) { q.flipX = true; }},
        {"source", [](Quad& q) { q.source = Rect(4, 4, 8, 8); }},
        {"a millionth of a pixel", [](Quad& q) { q.toTarget.tx += 1e-5f; }},
        {"rotation", [](Quad& q) { q.toTarget = q.toTarget * Affine::rotationClockwise(3); }},
        {"texture", [&](Quad& q) { q.texture = other.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool changed = false;
        Frame frame = [&](SoftwareRenderer& r, int) {
            r.drawQuad(solidQuad(Rect(0, 0, 50, 50), {90, 20, 20, 255}));
            Quad q = quadOf(picture.get(), Affine::translation(30.5f, 20.25f));
            if (changed) c.change(q);
            r.drawQuad(q);
        };
        // The kept renderer is shared by the cases, so its last frame is forgotten first. Two
        // equal frames then give an undamaged start, and any damage in the third comes from the
        // change.
        m_kept.invalidateFrame();
        draw(frame, 0);
        draw(frame, 1);
        ASSERT_TRUE(m_kept.frameDamage().empty());
        changed = true;
        draw(frame, 2);
        EXPECT_TRUE(sameAsWhole(2));
        EXPECT_FALSE(m_kept.frameDamage().empty());
    }
}

TEST_F(FrameDamageTest, ReorderedAndRemovedQuadsAndAChangedClearColour) {
    RefPtr<Texture> a = blob(30, 30, {255, 0, 0, 255});
    RefPtr<Texture> b = blob(30, 30, {0, 0, 255, 180});
    // The three cycles overlap so that changes meet: odd frames swap the order, every third makes
    // the blue picture additive and every fifth leaves out the second quad. Frame 5 swaps and adds
    // at once, and frame 9 shows the blue picture alone.
    Frame frame = [&](SoftwareRenderer& r, int index) {
        Quad first = quadOf(a.get(), Affine::translation(20, 20));
        Quad second = quadOf(b.get(), Affine::translation(35, 30));
        second.blend = index % 3 == 2 ? BlendFunc::additive() : BlendFunc::normal();
        if (index % 2) std::swap(first, second);
        r.drawQuad(first);
        if (index % 5 != 4) r.drawQuad(second);
    };
    for (int i = 0; i < 12; ++i) {
        // From frame 8 the clear colour is another one, which also changes pixels that no quad
        // covers.
        draw(frame, i, i < 8 ? kBlack : Rgba{0, 40, 0, 255});
        ASSERT_TRUE(sameAsWhole(i));
    }
}

TEST_F(FrameDamageTest, TexturesDrawnIntoBetweenOrDuringFramesShowTheirNewPixels) {
    // Each renderer paints a picture of its own, the same way.
    RefPtr<Texture> keptPicture = blob(20, 20, {200, 200, 0, 255});
    // Erasing adds up, so a shared picture would be erased twice per step and the second renderer
    // would see a different one.
    RefPtr<Texture> wholePicture = blob(20, 20, {200, 200, 0, 255});
    RefPtr<Texture> stamp = blob(6, 6, {0, 0, 0, 255});
    auto pictureOf = [&](SoftwareRenderer& r) {
        return &r == &m_kept ? keptPicture.get() : wholePicture.get();
    };
    // Erases a soft spot at the given x. The mask and the target are both put back, because in odd
    // frames the same renderer goes on drawing the frame right afterwards.
    auto paint = [&](SoftwareRenderer& r, float x) {
        r.pushTarget(pictureOf(r));
        r.setColorMask(ColorMask::alphaOnly());
        Quad erase = quadOf(stamp.get(), Affine::translation(x, 7));
        erase.blend = BlendFunc::erase();
        r.drawQuad(erase);
        r.setColorMask(ColorMask::all());
        r.popTarget();
    };
    Frame frame = [&](SoftwareRenderer& r, int index) {
        r.drawQuad(quadOf(pictureOf(r), Affine::translation(10, 10)));
        // During the frame: the quad above shows the picture as it was, the one below as it is.
        if (index % 2) paint(r, float(index));
        r.drawQuad(quadOf(pictureOf(r), Affine::translation(50, 30)));
    };
    // Odd frames paint in the middle of the frame, and 0, 3, 6 and 9 are followed by painting
    // between frames, so frame 3 does both. The half pixel added between frames makes the stamp
    // fall between texels.
    for (int i = 0; i < 10; ++i) {
        draw(frame, i);
        ASSERT_TRUE(sameAsWhole(i));
        if (i % 3 == 0) { // between frames
            paint(m_kept, float(i) + 0.5f);
            paint(m_whole, float(i) + 0.5f);
        }
    }
}

// A big picture swapped for one that differs in a corner (a frame animation), or painted into
// in a small spot (a render texture), is drawn again around that part only, turned and
// stretched as it is drawn, and still byte for byte.
TEST_F(FrameDamageTest, ASwappedOrPaintedPictureDrawsAgainOnlyWhereItChanged) {
    Image first(60, 50, {200, 100, 50, 255});
    Image second = first;
    // The two pictures differ in this one pixel, so swapping them changes little more than the
    // spot where it is drawn.
    second.setPixel(55, 3, {0, 0, 0, 255});
    RefPtr<Texture> one(Texture::create(first, "one"));
    RefPtr<Texture> two(Texture::create(second, "two"));
    RefPtr<Texture> keptCanvas(Texture::create(first, "canvas"));
    RefPtr<Texture> wholeCanvas(Texture::create(first, "canvas"));
    RefPtr<Texture> dot = blob(3, 3, {0, 0, 255, 255});
    struct Case {
        std::string name;
        Affine place;
    };
    const std::vector<Case> places = {
        {"upright", Affine::translation(10, 10)},
        {"turned and stretched",
         Affine::translation(40, 5) * Affine::rotationClockwise(-20) * Affine::scaling(1.1f, 1.3f)}};
    for (const Case& c : places) {
        SCOPED_TRACE(c.name);
        Frame frame = [&](SoftwareRenderer& r, int index) {
            Texture* canvas = &r == &m_kept ? keptCanvas.get() : wholeCanvas.get();
            r.drawQuad(quadOf(index % 2 ? two.get() : one.get(), c.place));
            Quad shown = quadOf(canvas, c.place);
            // Half transparent, so that the swapped picture beneath shows through the canvas; an
            // opaque canvas would hide the change.
            shown.color.a = 128;
            r.drawQuad(shown);
        };
        auto paint = [&](SoftwareRenderer& r, Texture* canvas) {
            r.pushTarget(canvas);
            r.drawQuad(quadOf(dot.get(), Affine::translation(20, 20)));
            r.popTarget();
        };
        // Each placement starts with a frame drawn whole, which is why the limit on the area is
        // not applied to frame 0.
        m_kept.invalidateFrame();
        for (int i = 0; i < 8; ++i) {
            // Frame 5 combines both kinds of change: the swap that comes with every frame and the
            // small dot painted just before it.
            if (i == 5) {
                paint(m_kept, keptCanvas.get());
                paint(m_whole, wholeCanvas.get());
            }
            draw(frame, i);
            ASSERT_TRUE(sameAsWhole(i));
            // Upright, the picture alone covers 60 * 50 = 3000 pixels, more than the 1920 allowed,
            // so redrawing it in full would fail.
            if (i > 0) EXPECT_LT(damagedArea(m_kept), kWidth * kHeight / 4) << "frame " << i;
        }
    }
}

// Stamps far apart in one stroke change a few spots of a window-sized picture, not the box
// around them all.
TEST_F(FrameDamageTest, AStrokeAcrossAPictureDrawsAgainOnlyAroundItsStamps) {
    RefPtr<Texture> keptCanvas(Texture::create(Image(kWidth, kHeight, {90, 90, 90, 255}), "canvas"));
    RefPtr<Texture> wholeCanvas(Texture::create(Image(kWidth, kHeight, {90, 90, 90, 255}), "canvas"));
    RefPtr<Texture> dot = blob(3, 3, {255, 0, 0, 255});
    Frame frame = [&](SoftwareRenderer& r, int) {
        r.drawQuad(quadOf(&r == &m_kept ? keptCanvas.get() : wholeCanvas.get(), Affine::identity()));
    };
    auto stroke = [&](SoftwareRenderer& r, Texture* canvas) {
        r.pushTarget(canvas);
        // One box around the three 3 x 3 dots would span 85 x 69 = 5865 pixels. The limit below is
        // 3840, so the spots have to be kept apart.
        for (Point at : {Point(4, 4), Point(45, 38), Point(86, 70)})
            r.drawQuad(quadOf(dot.get(), Affine::translation(at.x, at.y)));
        r.popTarget();
    };
    draw(frame, 0);
    // The second, equal frame settles the kept one, so the damage of the next comes from the
    // stroke alone.
    draw(frame, 1);
    stroke(m_kept, keptCanvas.get());
    stroke(m_whole, wholeCanvas.get());
    draw(frame, 2);
    ASSERT_TRUE(sameAsWhole(2));
    EXPECT_GT(damagedArea(m_kept), 0);
    EXPECT_LT(damagedArea(m_kept), kWidth * kHeight / 2);
}

TEST_F(FrameDamageTest, ATextureGoneAndAnotherInItsPlaceIsAChange) {
    Frame frame = [&](SoftwareRenderer& r, int index) {
        // A new texture each frame, likely at the address of the last one, version 1 each time.
        RefPtr<Texture> picture = blob(24, 24, {std::uint8_t(index * 40), 100, 200, 255});
        r.drawQuad(quadOf(picture.get(), Affine::translation(30, 30)));
    };
    // Red grows by 40 a frame, from 0 to 200, so keeping the pixels of the previous texture would
    // show up in the comparison.
    for (int i = 0; i < 6; ++i) {
        draw(frame, i);
        ASSERT_TRUE(sameAsWhole(i));
    }
}

// Long runs of frames like a game's: a still background and many small moving pieces in every
// blend and mask, some turning and stretched, some appearing and going.
TEST_F(FrameDamageTest, ManyMovingPiecesOverManyFramesMatchTheWholeFrameEveryTime) {
    RefPtr<Texture> background = blob(kWidth, kHeight, {40, 90, 140, 255});
    std::vector<RefPtr<Texture>> pieces = {blob(7, 9, {255, 255, 255, 255}), blob(12, 5, {255, 120, 0, 200}),
                                           blob(3, 3, {0, 255, 80, 255})};
    // A fixed seed replays the same frames on every run with the same library, so a failing frame
    // number can be found again.
    std::mt19937 random(7);
    struct Piece {
        int texture;
        float x, y, angle, scale, speed;
        BlendFunc blend;
        ColorMask mask;
        bool moves;
    };
    // The pieces in drawing order. The list changes only between calls of draw, so both renderers
    // go through the same one.
    std::vector<Piece> live;
    const BlendFunc blends[] = {BlendFunc::normal(), BlendFunc::additive(),
                                BlendFunc::alphaNonPremultiplied(),
                                BlendFunc{BlendFactor::DstColor, BlendFactor::Zero}, BlendFunc::erase()};
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    Frame frame = [&](SoftwareRenderer& r, int) {
        // Stretched to 80 * 1.04 = 83.2 high, so the background is filtered and reaches past the
        // top edge.
        r.drawQuad(quadOf(background.get(), Affine::scaling(1, 1.04f)));
        for (const Piece& p : live) {
            Quad q = quadOf(pieces[std::size_t(p.texture)].get(), Affine::translation(p.x, p.y) *
                                                                      Affine::rotationClockwise(p.angle) *
                                                                      Affine::scaling(p.scale, p.scale));
            q.blend = p.blend;
            q.color = {255, 230, 255, std::uint8_t(p.moves ? 200 : 255)};
            // The mask belongs to the piece and is set before each quad; after the loop it goes
            // back to all channels so that it does not reach the next frame's background.
            r.setColorMask(p.mask);
            r.drawQuad(q);
        }
        r.setColorMask(ColorMask::all());
    };
    for (int i = 0; i < 200; ++i) {
        // Fills up by one piece a frame while there are fewer than 40, and after that adds one in
        // about a quarter of the frames.
        if (live.size() < 40 || random() % 4 == 0) {
            // Values in braces are evaluated from left to right, so the random numbers are used in
            // a fixed order. About one piece in seven writes alpha only, and half of them move.
            Piece p{int(random() % pieces.size()),
                    real(-10, kWidth),
                    real(-10, kHeight),
                    0,
                    1,
                    0,
                    blends[random() % 5],
                    random() % 7 ? ColorMask::all() : ColorMask::alphaOnly(),
                    random() % 2 == 0};
            if (random() % 3 == 0) p.angle = real(0, 360);
            if (random() % 3 == 0) p.scale = real(0.5f, 2.5f);
            p.speed = real(-2, 2);
            live.push_back(p);
        }
        // The list cannot be empty here, since a piece was just added if there were fewer than 40;
        // the remainder is therefore well defined.
        if (random() % 5 == 0) live.erase(live.begin() + std::ptrdiff_t(random() % live.size()));
        // Swapping the bottom piece with a middle one changes the order of drawing without moving
        // anything.
        if (random() % 9 == 0 && live.size() > 2) std::swap(live[0], live[live.size() / 2]);
        // Half a pixel up and one degree a frame keep the moving pieces off the pixel grid, while
        // the others stay exactly as they were.
        for (Piece& p : live)
            if (p.moves) {
                p.x += p.speed;
                p.y += 0.5f;
                p.angle += 1;
            }
        draw(frame, i);
        ASSERT_TRUE(sameAsWhole(i));
    }
}

// Pieces moving under a large picture with an opaque middle and a soft rim, which itself
// moves now and then by fractions of a pixel, stretched and flipped: what the pieces leave
// undrawn beneath it must never show.
TEST_F(FrameDamageTest, PiecesUnderAnOpaquePictureMatchTheWholeFrameEveryTime) {
    RefPtr<Texture> background = blob(kWidth, kHeight, {40, 90, 140, 255});
    Image plateImage(70, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 70; ++x) {
            double dx = (x + 0.5) / 70 - 0.5, dy = (y + 0.5) / 60 - 0.5;
            // Fully opaque while the squared distance is at most 0.225 and clear from 0.25 on,
            // which leaves a soft rim less than two pixels wide at the sides. The colours change
            // from pixel to pixel, so a shifted sample is noticed.
            double rim = std::clamp((0.25 - (dx * dx + dy * dy)) * 40, 0.0, 1.0);
            plateImage.setPixel(x, y,
                                {std::uint8_t(x * 3), std::uint8_t(y * 4), 90, std::uint8_t(255 * rim)});
        }
    RefPtr<Texture> plate(Texture::create(std::move(plateImage), "plate"));
    RefPtr<Texture> piece = blob(12, 9, {255, 200, 100, 255});
    Frame frame = [&](SoftwareRenderer& r, int i) {
        r.drawQuad(quadOf(background.get(), Affine::scaling(1, 1.04f)));
        // Positions and angles follow from k and i alone, so both renderers get the same pieces.
        // Piece 1 in frame 2 is at x 13 + 6 - 6 = 13. Every fourth piece is half transparent and
        // lets those below it show.
        for (int k = 0; k < 30; ++k) {
            Quad q = quadOf(piece.get(), Affine::translation(float((k * 13 + i * 3) % kWidth) - 6,
                                                             float((k * 7 + i) % kHeight) - 4) *
                                             Affine::rotationClockwise(float(k * 25 + i * 4)) *
                                             Affine::scaling(1 + (k % 3) * 0.4f, 1.2f));
            q.color = {255, std::uint8_t(150 + k), 255, std::uint8_t(k % 4 ? 255 : 160)};
            r.drawQuad(q);
        }
        // Changes every tenth frame: the plate stands still for ten frames while the pieces move
        // beneath it, then shifts by 0.37 and 0.61 of a pixel. Steps 1 and 5 flip it across, 2 and
        // 6 upside down, and each third step from 0 is stretched to 1.15.
        const int step = i / 10;
        Quad cover = quadOf(plate.get(), Affine::translation(10 + step * 0.37f, 6 + step * 0.61f) *
                                             Affine::scaling(step % 3 ? 1.0f : 1.15f, 1.1f));
        cover.flipX = step % 4 == 1;
        cover.flipY = step % 4 == 2;
        r.drawQuad(cover);
        // One piece also moves above the plate, so the plate itself has to be drawn again along
        // its way.
        Quad top = quadOf(piece.get(), Affine::translation(float(i % kWidth), 30));
        r.drawQuad(top);
    };
    for (int i = 0; i < 80; ++i) {
        draw(frame, i);
        ASSERT_TRUE(sameAsWhole(i));
    }
}

// Hundreds of turned pictures with opaque cores piled up, more than the owners of pixels can
// be numbered, turning a little every frame like hair under a dryer: whatever later pictures
// paint over is left out of the earlier ones, and every frame still matches its whole redraw.
TEST_F(FrameDamageTest, APileOfTurnedOpaquePicturesMatchesTheWholeFrameEveryTime) {
    Image strandImage(40, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 40; ++x) {
            // The half width grows from 8 in the first row to almost 20 in the last, and the alpha
            // rises over the two pixels inside that outline. In row 0, column 12 is 7.5 from the
            // middle, which gives (8 - 7.5) * 0.5 = 0.25 and alpha 63.
            double edge = std::clamp((8 + 12.0 * y / 48 - std::abs(x + 0.5 - 20)) * 0.5, 0.0, 1.0);
            strandImage.setPixel(x, y,
                                 {std::uint8_t(x * 6), std::uint8_t(y * 5), 120, std::uint8_t(255 * edge)});
        }
    RefPtr<Texture> strand(Texture::create(std::move(strandImage), "strand"));
    RefPtr<Texture> background = blob(kWidth, kHeight, {40, 90, 140, 255});
    Frame frame = [&](SoftwareRenderer& r, int i) {
        r.drawQuad(quadOf(background.get(), Affine::identity()));
        // Every seventh strand, 100 of the 700, is drawn at alpha 140. Those cover nothing
        // completely, so what lies beneath them still has to be drawn.
        for (int k = 0; k < 700; ++k) {
            Quad q = quadOf(strand.get(),
                            Affine::translation(float((k * 37) % kWidth), float((k * 23) % kHeight)) *
                                Affine::rotationClockwise(float(k * 47 % 360) + i * 1.5f) *
                                Affine::scaling(0.6f + (k % 5) * 0.1f, 0.9f));
            q.color = {std::uint8_t(200 + k % 50), 180, 255, std::uint8_t(k % 7 ? 255 : 140)};
            r.drawQuad(q);
        }
    };
    for (int i = 0; i < 6; ++i) {
        draw(frame, i);
        ASSERT_TRUE(sameAsWhole(i));
    }
}

// Many still quads at the bottom of the frame and a few moving on top: the still ones are
// drawn once into a picture of their own, which must follow when one of them changes after
// all, when the clear colour changes, and when the run grows.
TEST_F(FrameDamageTest, AStillRunAtTheBottomFollowsItsChanges) {
    RefPtr<Texture> piece = blob(20, 20, {255, 200, 100, 220});
    int stillCount = 12;
    float wobble = 0;
    Frame frame = [&](SoftwareRenderer& r, int index) {
        for (int i = 0; i < stillCount; ++i) {
            Quad q = quadOf(piece.get(), Affine::translation(float(i * 7 % kWidth), float(i * 5 % kHeight)) *
                                             Affine::rotationClockwise(float(i * 13)));
            // Moves one quad inside the still run and leaves its neighbours as they are, so a
            // stored picture of the run would be wrong if it were kept.
            if (i == 3) q.toTarget.tx += wobble;
            r.drawQuad(q);
        }
        for (int i = 0; i < 3; ++i) {
            Quad q = quadOf(piece.get(), Affine::translation(float(index * 3 + i * 20 % kWidth), 30));
            q.blend = BlendFunc::additive();
            r.drawQuad(q);
        }
    };
    for (int i = 0; i < 120; ++i) {
        // The fourth quad moves by 2 in frames 40 and 41 and then rests at 4, so the run has to be
        // given up and can settle again. The jump from 12 to 100 quads comes in frame 70.
        if (i == 40 || i == 41) wobble += 2; // a still quad moves after all
        if (i == 70) stillCount = 100;       // the still run grows
        // Frames 90 to 94 use another clear colour, so both the change at 90 and the return to
        // black at 95 are tested.
        draw(frame, i, i >= 90 && i < 95 ? Rgba{20, 0, 0, 255} : kBlack);
        ASSERT_TRUE(sameAsWhole(i));
    }
}

TEST_F(FrameDamageTest, DrawingPastTheKeptFrameMakesTheNextOneWhole) {
    Frame frame = [&](SoftwareRenderer& r, int) {
        r.drawQuad(solidQuad(Rect(10, 10, 20, 20), {0, 200, 0, 255}));
    };
    draw(frame, 0);
    draw(frame, 1);
    ASSERT_TRUE(m_kept.frameDamage().empty());
    // Immediate drawing straight into the frame buffer, outside any frame.
    m_kept.drawQuad(solidQuad(Rect(50, 50, 10, 10), {255, 0, 0, 255}));
    // The other renderer gets the same square, so the two images can be compared before the next
    // frame wipes it.
    m_whole.drawQuad(solidQuad(Rect(50, 50, 10, 10), {255, 0, 0, 255}));
    ASSERT_TRUE(samePixels(m_kept.frameImage(), m_whole.frameImage()))
        << "outside a frame, drawing is immediate";
    draw(frame, 2);
    EXPECT_TRUE(sameAsWhole(2));
    // The damage is the full 96 * 80 = 7680 pixels although the quads of the frame did not change,
    // because the kept pixels no longer match the last frame.
    EXPECT_EQ(damagedArea(m_kept), kWidth * kHeight);
}

} // namespace
} // namespace engine
