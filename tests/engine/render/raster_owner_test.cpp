// Pixels a later quad paints opaque whatever lies beneath, found for quads of any turn: the
// quads before it leave them out, and the frame comes out as drawn whole.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "raster.h"

namespace engine::raster {
namespace {

// A hair strand's shape: a point at the top widening down to a soft-edged root, opaque inside,
// colour changing from texel to texel so that any filtering shows.
Image strand(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // half is the strand's half width at this row, and a texel is opaque once it lies 2.5
            // texels or more inside it, as 2.5 * 0.4 = 1. For 56 by 260, the last row has half =
            // 26.9 and opaque columns 4 to 51, while the rows above 29 are too narrow to hold any
            // opaque texel.
            double half = (width / 2.0 - 1) * (y + 0.5) / height;
            double edge = (half - std::abs(x + 0.5 - width / 2.0)) * 0.4;
            auto alpha = std::uint8_t(std::clamp(edge * 255, 0.0, 255.0));
            image.setPixel(x, y, {std::uint8_t(x * 9 + y), std::uint8_t(y * 7), std::uint8_t(x * y), alpha});
        }
    return image;
}

// A zigzag band: opaque runs that move sideways from row to row.
Image zigzag(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // For a width of 40 the centre moves one texel a row, from 30 at row 0 to 10 at row 20 and
        // back. The opaque run is the centre and 9 texels on either side, 19 in all, so runs of
        // nearby rows overlap only in part.
        int centre = width / 4 + std::abs((y % 40) - 20) * width / 40;
        for (int x = 0; x < width; ++x) {
            int d = std::abs(x - centre);
            auto alpha = std::uint8_t(d < 10 ? 255 : d < 13 ? 120 : 0);
            image.setPixel(x, y, {std::uint8_t(x * 3), std::uint8_t(y * 5), 40, alpha});
        }
    }
    return image;
}

// Every pixel has alpha 255, so the packed channels are already valid premultiplied values. The
// masks wrap each channel to a byte: x = 60 with seed 1 gives 301 & 0xFF = 45.
Surface backdrop(int width, int height, int seed) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.row(y)[x] = pack(std::uint32_t(x * 5 + seed) & 0xFF, std::uint32_t(y * 3) & 0xFF,
                               std::uint32_t(seed * 40) & 0xFF, 255);
    return s;
}

// Size equals the source, so toTarget works in texels: a scale of 1 maps one texel to one pixel.
Quad quadOf(const Surface& picture, const Affine& toTarget) {
    Quad q;
    q.source = {0, 0, float(picture.width), float(picture.height)};
    q.size = q.source.size;
    q.toTarget = toTarget;
    return q;
}

TEST(RasterOwner, OpaqueBlocksHoldOnlyOpaqueTexels) {
    for (const Image& image : {strand(56, 260), zigzag(40, 120)}) {
        const Surface picture = premultipliedCopy(image);
        // The blocks come as one flat list, four numbers each: first column, first row, last
        // column, last row. Both ends are included, hence the + 1 in the loops: 4, 10, 7, 12 means
        // columns 4 to 7 and rows 10 to 12.
        const std::vector<int>& blocks = opaqueBlocks(picture);
        ASSERT_FALSE(blocks.empty());
        for (std::size_t i = 0; i < blocks.size(); i += 4)
            for (int r = blocks[i + 1]; r < blocks[i + 3] + 1; ++r)
                for (int c = blocks[i]; c < blocks[i + 2] + 1; ++c)
                    ASSERT_EQ(alphaOf(picture.row(r)[c]), 255u) << c << ", " << r;
    }
}

struct Case {
    std::string name;
    Affine toTarget;
    Rect source{0, 0, 56, 260};
    bool flipX = false, flipY = false, rotatedSource = false;
    Rgba color{255, 255, 255, 255};
    BlendFunc blend = BlendFunc::normal();
    // Whether markOpaque should claim any pixel. Unlike the turn and the opaque tint, which still
    // own pixels, a tint alpha of 254 or additive blending rules it out.
    bool owns = true;
};

// markOpaque only claims pixels and gets a const target; the quad is then really drawn over two
// backdrops to check each claim. A claimed pixel that let the backdrop through would differ
// between them or fall short of alpha 255.
TEST(RasterOwner, OwnedPixelsAreOpaqueAndTheSameOverAnyBackdrop) {
    constexpr int kWidth = 640, kHeight = 400;
    const Surface picture = premultipliedCopy(strand(56, 260));
    const Surface backdrops[2] = {backdrop(kWidth, kHeight, 1), backdrop(kWidth, kHeight, 7)};
    auto at = [](float x, float y) { return Affine::translation(x, y); };
    const std::vector<Case> cases = {
        {"upright, one texel a pixel", at(20, 30)},
        {"a fraction off the pixel grid", at(20.37f, 30.61f)},
        {"shrunk", at(30, 40) * Affine::scaling(0.8f, 0.75f)},
        {"enlarged and turned a little",
         at(60, 10) * Affine::scaling(2.1f, 1.4f) * Affine::rotationClockwise(3)},
        {"lying on its side", at(20, 300) * Affine::rotationClockwise(88.5f)},
        {"turned far", at(300, 20) * Affine::rotationClockwise(-140)},
        {"stretched across the frame, nearly flat",
         at(0, 200) * Affine::scaling(11, 1.3f) * Affine::rotationClockwise(89.6f)},
        {"flipped both ways", at(200, 60) * Affine::rotationClockwise(30), {0, 0, 56, 260}, true, true},
        {"an atlas region", at(100, 50) * Affine::rotationClockwise(-25), {10.5f, 40.25f, 30, 180}},
        {"stored turned in its atlas",
         at(150, 30) * Affine::rotationClockwise(10),
         {0, 0, 56, 260},
         false,
         false,
         true},
        {"tinted, fully opaque",
         at(100, 100) * Affine::rotationClockwise(45),
         {0, 0, 56, 260},
         false,
         false,
         false,
         {250, 200, 120, 255}},
        {"see-through",
         at(100, 100),
         {0, 0, 56, 260},
         false,
         false,
         false,
         {255, 255, 255, 254},
         BlendFunc::normal(),
         false},
        {"added",
         at(100, 100),
         {0, 0, 56, 260},
         false,
         false,
         false,
         {255, 255, 255, 255},
         BlendFunc::additive(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q = quadOf(picture, c.toTarget);
        q.source = c.source;
        // A source stored turned has its sides swapped on the target: 56 by 260 texels make a quad
        // 260 by 56.
        q.size = c.rotatedSource ? Size{c.source.size.height, c.source.size.width} : c.source.size;
        q.sourceRotated = c.rotatedSource;
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        q.color = c.color;
        q.blend = c.blend;
        Owners owners;
        owners.resize(kWidth, kHeight);
        // The 3 is an arbitrary owner number; it must not be 0, which marks a pixel without an
        // owner.
        EXPECT_EQ(markOpaque(backdrops[0], &picture, q, ColorMask::all(), 3, {0, 0, kWidth, kHeight}, owners),
                  c.owns);
        Surface drawn[2] = {backdrops[0], backdrops[1]};
        for (Surface& s : drawn)
            drawQuad(s, &picture, q, ColorMask::all());
        int owned = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (owners.row(y)[x] == 0) continue;
                ASSERT_EQ(owners.row(y)[x], 3);
                ++owned;
                ASSERT_EQ(alphaOf(drawn[0].row(y)[x]), 255u) << x << ", " << y;
                ASSERT_EQ(drawn[0].row(y)[x], drawn[1].row(y)[x]) << x << ", " << y;
            }
        // Counts the cells themselves, so a return value that disagrees with what was marked is
        // caught.
        EXPECT_EQ(owned > 0, c.owns);
        // After a reset no cell may keep its number, or a stale owner would make later draws leave
        // out pixels that nothing covers.
        owners.reset();
        for (Owners::Owner v : owners.cells)
            ASSERT_EQ(v, 0);
    }
}

// Piles of strands, zigzags and see-through or added quads at random turns, sizes and tints,
// drawn leaving out what later quads own, against the same pile drawn whole.
TEST(RasterOwner, APileDrawnUnderItsOwnersMatchesTheWholeDraw) {
    constexpr int kWidth = 300, kHeight = 260;
    const Surface pictures[2] = {premultipliedCopy(strand(56, 260)), premultipliedCopy(zigzag(40, 120))};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Captures the engine by reference so that each call advances it. Standard libraries may
        // map the engine's output to floats differently, so a seed names the same pile only within
        // one build.
        auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
        std::vector<Quad> pile;
        std::vector<const Surface*> sources;
        for (int i = 0; i < 60; ++i) {
            const Surface& picture = pictures[random() % 2];
            float scale = uniform(0.3f, 1.6f);
            Quad q = quadOf(picture, Affine::translation(uniform(-40, kWidth), uniform(-40, kHeight)) *
                                         Affine::rotationClockwise(uniform(-180, 180)) *
                                         Affine::scaling(scale, scale * uniform(0.8f, 1.25f)));
            q.flipX = random() % 4 == 0;
            // Of six equal chances, one gives a see-through tint (the remainder by 255 is at most
            // 254), one gives additive blending, two an opaque tint and two leave the quad plain.
            // So about 40 of the 60 quads are of a kind that can own pixels.
            switch (random() % 6) {
            case 0:
                q.color = {255, 255, 255, std::uint8_t(random() % 255)};
                break;
            case 1:
                q.blend = BlendFunc::additive();
                break;
            case 2:
            case 3:
                q.color = {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()), 255};
                break;
            default:
                break;
            }
            pile.push_back(q);
            // The pointer refers to an element of pictures, which outlives the pile; picture must
            // stay a reference for this to hold.
            sources.push_back(&picture);
        }
        Surface whole = backdrop(kWidth, kHeight, int(seed));
        Surface under = whole;
        for (std::size_t i = 0; i < pile.size(); ++i)
            drawQuad(whole, sources[i], pile[i], ColorMask::all());
        Owners owners;
        owners.resize(kWidth, kHeight);
        const PixelBox all{0, 0, kWidth, kHeight};
        int marking = 0;
        // The entire pile is marked before anything is drawn under it, because an early quad has
        // to know what the later ones hide. Numbers follow the draw order and start at 1, as 0
        // means no owner.
        for (std::size_t i = 0; i < pile.size(); ++i)
            marking +=
                markOpaque(under, sources[i], pile[i], ColorMask::all(), Owners::Owner(i + 1), all, owners);
        // Without enough marked quads, little would be left out and the comparison below would say
        // nothing about ownership.
        EXPECT_GT(marking, 10);
        // Each quad passes its own number. To match the full draw, quad 5 may skip pixels owned by
        // quad 6 or later, but must still paint those it owns itself and blend over those owned by
        // quads 1 to 4.
        for (std::size_t i = 0; i < pile.size(); ++i)
            drawQuadUnder(under, sources[i], pile[i], ColorMask::all(), {all}, owners, Owners::Owner(i + 1));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(under.row(y)[x], whole.row(y)[x]) << x << ", " << y;
    }
}

} // namespace
} // namespace engine::raster
