/*
 * Checks a skeleton node inside the engine: what it draws, how it is placed and hit, how it
 * follows the clock, and what it does when loading fails. The fixture writes the chain's files to
 * a scratch folder, which must happen before a node is created because creation reads them. Tests
 * then either run the node in a scene to advance its animation, or visit it directly with a
 * recording renderer to read the quads, or with a software renderer to read pixels. Expected
 * positions come from the chain's setup pose and its "bend", "wave" and "open" animations.
 */
#include "skeleton/SkeletonNode.h"

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "fixtures.h"
#include "harness/EngineTest.h"
#include "harness/RecordingRenderer.h"
#include "harness/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace skeleton {
namespace {

using engine::Files;
using engine::Point;
using engine::Rect;
using engine::Rgba;
using harness::ScratchFolder;

constexpr float kTolerance = 1e-3f;
// Alpha is the last channel, so this is the colour of pixels that no region covers.
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kCyan{0, 255, 255, 255};
constexpr Rgba kMagenta{255, 0, 255, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

void expectNear(Point actual, Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// The chain's 64 x 32 page: "upper" red, "lower-open" blue, and "lower" in four colours by
// quarter of its upright picture (top-left green, top-right yellow, bottom-left cyan,
// bottom-right magenta), packed the way the atlas says: turned a quarter counter-clockwise
// into the 8 x 16 box at (16, 0), so picture pixel (px, py) lies at page (16 + py, 15 - px).
engine::Image chainPage() {
    // The page starts clear, so a quad that samples outside the packed boxes shows up as missing
    // pixels and not as a wrong colour.
    engine::Image page(64, 32, kClear);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            page.setPixel(x, y, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 32; x < 52; ++x)
            page.setPixel(x, y, kBlue);
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 16; ++px) {
            // Picture rows count down from the top. The green corner (0, 0) goes to page (16, 15)
            // and the magenta corner (15, 7) to page (23, 0).
            bool top = py < 4, left = px < 8;
            Rgba c = top ? (left ? kGreen : kYellow) : (left ? kCyan : kMagenta);
            page.setPixel(16 + py, 15 - px, c);
        }
    return page;
}

// The pixel whose centre is at (x + 0.5, y + 0.5), y up.
Rgba pixelAt(const engine::Image& image, int x, int y) {
    // Image rows count down from the top, so y is flipped: in a 48-pixel-high frame, y 24 is row
    // 23.
    return image.pixel(x, image.height() - 1 - y);
}

// A director on the virtual clock with the scratch folder as the only search path, holding
// the chain's skeleton, atlas and page image.
class SkeletonNodeTest : public harness::EngineTest {
  protected:
    void SetUp() override {
        harness::EngineTest::SetUp();
        m_savedPaths = Files::searchPaths();
        Files::setSearchPaths({m_scratch.path()});
        writeChain(testing::chainJson());
    }
    void TearDown() override {
        // The base fixture is torn down while the scratch folder is still the search path; the
        // saved paths come back last.
        harness::EngineTest::TearDown();
        Files::setSearchPaths(m_savedPaths);
    }

    // Takes the JSON so that a test can alter the skeleton and keep the atlas and page. A rewrite
    // affects only nodes created after it.
    void writeChain(const std::string& json) {
        m_scratch.write("chain.atlas", testing::kChainAtlas);
        m_scratch.write("chain.json", json);
        // A fatal assertion returns from this helper alone. In SetUp that keeps the test body from
        // running; a test that calls the helper itself carries on.
        ASSERT_TRUE(chainPage().savePng(m_scratch / "chain.png", true));
    }

    // Scale 1 keeps the JSON's own units, so the numbers expected below can be read straight from
    // the chain.
    SkeletonNode* chainNode() { return SkeletonNode::create("chain.json", "chain.atlas", 1); }

    // A running scene holding `node`.
    void runWith(engine::Node* node) {
        auto* scene = engine::Scene::create();
        scene->addChild(node);
        runScene(scene);
    }

    // Visits the node on its own, with no parent transform and full opacity. The quads therefore
    // carry the node's own position and scale but nothing from the scene, and they come back in
    // the order drawn.
    static std::vector<engine::Quad> drawn(engine::Node* node) {
        harness::RecordingRenderer recorder;
        node->visit(recorder, engine::Affine::identity(), 255);
        return recorder.quads();
    }

    ScratchFolder m_scratch;

  private:
    std::vector<std::string> m_savedPaths;
};

TEST_F(SkeletonNodeTest, DrawsEachSlotsRegionWhereThePoseSays) {
    // The setup pose in skeleton space: "upper" covers (-3, -4)..(13, 4); "lower" (a 20 x 10
    // picture trimmed by (2, 1) to 16 x 8, 5 out along a bone 10 out) covers (7, -4)..(23, 4).
    // Bent for a second, the upper bone points up and the lower one sits 20 up it.
    struct Case {
        const char* what;
        const char* animation; // played on track 0 for 60 frames, or null
        Point upper[2];        // where the quad's (0, 0) and (w, h) land, node at the origin
        Point lower[2];
    };
    // A quarter turn takes (x, y) to (-y, x). The corner (-3, -4) of "upper" lands at (4, -3); the
    // lower quad has the same corner relative to its bone, which sits 20 further up, hence (4,
    // 17).
    const Case cases[] = {
        {"setup pose", nullptr, {{-3, -4}, {13, 4}}, {{7, -4}, {23, 4}}},
        {"bent", "bend", {{4, -3}, {-4, 13}}, {{4, 17}, {-4, 33}}},
    };
    for (const Case& c : cases) {
        SkeletonNode* node = chainNode();
        ASSERT_TRUE(node->hasData()) << node->loadError();
        node->setPosition(100, 200);
        node->setScale(2);
        if (c.animation) {
            ASSERT_TRUE(node->setAnimation(0, c.animation, false));
        }
        runWith(node);
        // The frame taken on entering the scene comes on top of this second. It does no harm to
        // the expected pose, since an animation that does not loop holds its last key.
        step(engine::Seconds(1));

        std::vector<engine::Quad> quads = drawn(node);
        ASSERT_EQ(quads.size(), 2u) << c.what;
        const engine::Quad& upper = quads[0];
        const engine::Quad& lower = quads[1];
        ASSERT_NE(upper.texture, nullptr);
        EXPECT_EQ(upper.texture->name(), "chain.png");
        EXPECT_EQ(upper.texture, lower.texture) << "one page, one texture";
        EXPECT_EQ(upper.source, Rect(0, 0, 16, 8)) << c.what;
        EXPECT_FALSE(upper.sourceRotated);
        // The source is the box as it lies on the page, 8 wide and 16 high, while size below is
        // the upright 16 x 8. Confusing the two would stretch the picture.
        EXPECT_EQ(lower.source, Rect(16, 0, 8, 16)) << c.what;
        EXPECT_TRUE(lower.sourceRotated);
        EXPECT_EQ(lower.size, engine::Size(16, 8)) << "the picture's own size, upright";
        EXPECT_EQ(lower.color, (Rgba{255, 128, 0, 128})) << "the slot's colour";
        // The node scales about the skeleton's origin and then moves: (13, 4) becomes (126, 208).
        auto placed = [](Point p) { return Point(100, 200) + p * 2; };
        for (int i = 0; i < 2; ++i) {
            // Both pictures are 16 x 8 upright, so the same two opposite corners serve for both
            // quads.
            Point ownCorner = i == 0 ? Point() : Point(16, 8);
            expectNear(upper.toTarget.apply(ownCorner), placed(c.upper[i]), std::string(c.what) + " upper");
            expectNear(lower.toTarget.apply(ownCorner), placed(c.lower[i]), std::string(c.what) + " lower");
        }
    }
}

TEST_F(SkeletonNodeTest, ContentIsTheSetupBoxAroundTheSkeletonsOrigin) {
    SkeletonNode* node = chainNode();
    node->setPosition(100, 200);
    node->setScale(2);
    // The union of the two setup quads: x from -3 to 13 and from 7 to 23 gives -3 to 23, and both
    // span y -4 to 4.
    EXPECT_EQ(node->setupBounds(), Rect(-3, -4, 26, 8));
    EXPECT_EQ(node->contentSize(), engine::Size(26, 8));
    // The box scaled by 2 about the position: the left edge is 100 - 6 and the bottom is 200 - 8.
    EXPECT_EQ(node->boundingBox(), Rect(94, 192, 52, 16));
    // Node space starts at the box's lower left corner, not at the skeleton's origin. The anchor
    // therefore has to lie (3, 4) inside the box for the origin to fall on the position.
    expectNear(node->convertToWorldSpace(node->anchorPointInPoints()), Point(100, 200),
               "origin on the position");
    // A hit test the way menus do it: the point in the node's space against its content.
    auto hits = [node](Point world) {
        // World (95, 193) becomes (0.5, 0.5), just inside. (93, 200) becomes (-0.5, 4), left of
        // the box, and (120, 209) becomes (13, 8.5), above its height of 8.
        Point local = node->convertToNodeSpace(world);
        return Rect(Point(), node->contentSize()).containsPoint(local);
    };
    EXPECT_TRUE(hits({95, 193}));
    EXPECT_TRUE(hits({145, 207}));
    EXPECT_FALSE(hits({93, 200}));
    EXPECT_FALSE(hits({120, 209}));
}

TEST_F(SkeletonNodeTest, PixelsShowEveryRegionUprightInSlotOrder) {
    std::string json = testing::chainJson();
    // The replacement has the same length, and white leaves the page's colours unchanged when
    // multiplied in. The file must be rewritten before the node is created.
    json.replace(json.find("ff800080"), 8, "ffffffff"); // plain colours make plain pixels
    writeChain(json);
    SkeletonNode* node = chainNode();
    ASSERT_TRUE(node->hasData()) << node->loadError();
    node->setPosition(20, 24);
    engine::SoftwareRenderer renderer(64, 48);
    node->visit(renderer, engine::Affine::identity(), 255);
    engine::Image frame = renderer.frameImage();

    // "upper" covers x 17..33, "lower" x 27..43 on top of it; both y 20..28.
    struct Probe {
        int x, y;
        Rgba expected;
        const char* what;
    };
    // The lower picture's quarters meet at (35, 24). The probe at (31, 26) lies inside both
    // regions, so green there also shows that the later slot is drawn on top.
    const Probe probes[] = {
        {20, 24, kRed, "upper"},
        {31, 26, kGreen, "lower top-left, over upper"},
        {39, 26, kYellow, "lower top-right"},
        {31, 21, kCyan, "lower bottom-left"},
        {39, 21, kMagenta, "lower bottom-right"},
        {50, 24, kClear, "beside"},
        {20, 30, kClear, "above"},
    };
    for (const Probe& p : probes) {
        Rgba got = pixelAt(frame, p.x, p.y);
        EXPECT_EQ(got, p.expected) << p.what << ": (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                   << "," << int(got.a) << ")";
    }
}

TEST_F(SkeletonNodeTest, NodeColourAndOpacityMultiplyIntoSlotColours) {
    SkeletonNode* node = chainNode();
    node->setColor({255, 0, 128});
    node->setOpacity(128);
    harness::RecordingRenderer recorder;
    // Opacities multiply: 128 of 255 taken twice leaves 64, and the lower slot's own alpha of 128
    // brings that to 32. Its green is lost to the node's zero green, and the node's blue to the
    // slot's zero blue.
    node->visit(recorder, engine::Affine::identity(), 128); // a half-transparent parent
    ASSERT_EQ(recorder.quads().size(), 2u);
    EXPECT_EQ(recorder.quads()[0].color, (Rgba{255, 0, 128, 64}));
    EXPECT_EQ(recorder.quads()[1].color, (Rgba{255, 0, 0, 32})); // slot ff800080
}

TEST_F(SkeletonNodeTest, LoopedAnimationAdvancesWithTheFramesAndWraps) {
    // "wave" turns the lower bone from 0 to 40 degrees over 2 s.
    SkeletonNode* node = chainNode();
    ASSERT_TRUE(node->setAnimation(1, "wave", true));
    runWith(node); // one frame
    // Both lambdas read the live skeleton on each call, so they follow the node through the steps
    // below.
    auto lowerAngle = [node] { return node->skeleton().findBone("lower")->rotation; };
    auto trackTime = [node] { return node->skeleton().track(1)->animationTimeSeconds(); };

    stepFrames(29); // 0.5 s in all
    EXPECT_NEAR(trackTime(), 0.5f, kTolerance);
    EXPECT_NEAR(lowerAngle(), 10, 0.01f);
    // 90 frames in all are 1.5 s, three quarters of the way to 40 degrees.
    stepFrames(60);
    EXPECT_NEAR(lowerAngle(), 30, 0.01f);
    stepFrames(60); // 2.5 s: wrapped
    EXPECT_NEAR(trackTime(), 0.5f, kTolerance);
    EXPECT_NEAR(lowerAngle(), 10, 0.01f);

    node->pause();
    stepFrames(30);
    EXPECT_NEAR(lowerAngle(), 10, 0.01f) << "paused with the node";
    node->resume();
    // The clock goes on from 0.5 s to 1 s, half of the turn. Had the paused frames been caught up,
    // the angle would be 30.
    stepFrames(30);
    EXPECT_NEAR(lowerAngle(), 20, 0.01f);

    // Off the stage it is not updated, and nothing keeps it alive.
    node->retain();
    node->removeFromParent();
    stepFrames(30);
    EXPECT_NEAR(lowerAngle(), 20, 0.01f);
    // The one reference left is the test's own, so neither the scene nor the update schedule still
    // holds the node.
    EXPECT_EQ(node->referenceCount(), 1u);
    node->release();
}

TEST_F(SkeletonNodeTest, AttachmentKeySwapsTheDrawnRegion) {
    // "open" shows "lower-open" from 0.5 s and hides the slot from 1 s.
    SkeletonNode* node = chainNode();
    ASSERT_TRUE(node->setAnimation(0, "open", false));
    runWith(node);
    struct Case {
        int frames; // total since the start
        std::size_t quads;
        Rect lowerSource;
        bool rotated;
        engine::Size lowerSize; // the upright picture
    };
    // At 60 frames a second the rows fall at about 0.33 s, 0.67 s and 1.17 s, one on each side of
    // the two keys. The second region is packed unturned, so its source and upright size agree.
    const Case cases[] = {
        {20, 2, Rect(16, 0, 8, 16), true, {16, 8}},
        {40, 2, Rect(32, 0, 20, 10), false, {20, 10}},
        {70, 1, Rect(), false, {}},
    };
    // Entering the scene has already taken one frame. The totals must rise from row to row,
    // because only the difference is stepped: 19, then 20, then 30.
    int done = 1;
    for (const Case& c : cases) {
        stepFrames(c.frames - done);
        done = c.frames;
        std::vector<engine::Quad> quads = drawn(node);
        ASSERT_EQ(quads.size(), c.quads) << "after " << c.frames << " frames";
        // With the slot hidden there is no second quad to look at.
        if (c.quads < 2) continue;
        EXPECT_EQ(quads[1].source, c.lowerSource) << "after " << c.frames << " frames";
        EXPECT_EQ(quads[1].sourceRotated, c.rotated);
        EXPECT_EQ(quads[1].size, c.lowerSize);
    }
}

TEST_F(SkeletonNodeTest, NodeWithoutDataDrawsNothingAndLogsNothing) {
    struct Case {
        const char* what;
        const char* file; // rewritten (or removed when content is null)
        const char* content;
        std::string error;
    };
    // Kept in a named string because the case below holds only a pointer into it.
    const std::string truncated = testing::chainJson().substr(0, 200);
    const Case cases[] = {
        {"missing skeleton file", "chain.json", nullptr, std::string(kSkeletonReadError)},
        {"missing atlas", "chain.atlas", nullptr, std::string(kAtlasReadError)},
        {"truncated JSON", "chain.json", truncated.c_str(), "Invalid skeleton JSON at byte 201."},
        {"JSON of the wrong shape", "chain.json", R"({"bones": 3})", "Skeleton JSON has no bones."},
    };
    for (const Case& c : cases) {
        // Restores the files that the previous case removed or overwrote.
        writeChain(testing::chainJson());
        if (c.content)
            m_scratch.write(c.file, c.content);
        else
            std::filesystem::remove(m_scratch / c.file);
        // Cleared before the node is created, so that a line logged while loading would count as
        // well as one logged while running.
        logs().clear();
        SkeletonNode* node = chainNode();
        EXPECT_FALSE(node->hasData()) << c.what;
        EXPECT_EQ(node->loadError(), c.error) << c.what;
        EXPECT_FALSE(node->setAnimation(1, "wave", true)) << c.what;
        node->setPosition(50, 50);
        runWith(node);
        stepFrames(3);
        EXPECT_TRUE(drawn(node).empty()) << c.what;
        EXPECT_EQ(node->contentSize(), engine::Size()) << c.what;
        EXPECT_EQ(node->textureFile(), "") << c.what;
        EXPECT_NE(node->describe().find("data=none"), std::string::npos) << node->describe();
        // The streamed text is evaluated only when the check fails, so front() is reached only if
        // there is a line to show.
        EXPECT_TRUE(logs().lines().empty()) << c.what << ": " << logs().lines().front().text;
    }
    // Null data given directly is not a failed load: the node draws nothing, and its error text
    // stays empty.
    SkeletonNode* empty = SkeletonNode::createWithData(nullptr);
    runWith(empty);
    EXPECT_TRUE(drawn(empty).empty());
    EXPECT_TRUE(empty->loadError().empty());
}

TEST_F(SkeletonNodeTest, UnreadablePageImageDrawsNothing) {
    // The page still exists, so loading succeeds; the trouble appears only when the picture itself
    // is needed.
    m_scratch.write("chain.png", "not a picture");
    SkeletonNode* node = chainNode();
    ASSERT_TRUE(node->hasData()) << "the files themselves read";
    runWith(node);
    EXPECT_TRUE(drawn(node).empty());
    // The count is exact, so a message repeated on further draws would fail the test.
    EXPECT_EQ(logs().count("chain.png"), 1u) << "the texture cache names the file once";
}

TEST_F(SkeletonNodeTest, ReplacedLoaderIsAskedWithBothNamesAndTheScaleAndItsDataIsShared) {
    std::shared_ptr<const SkeletonData> cached = testing::chainData();
    struct Call {
        std::string skeletonFile, atlasFile;
        float scale;
    };
    std::vector<Call> calls;
    // Captures by reference, so the loader itself adds nothing to the use count checked below.
    // Each result copies the pointer, and both nodes end up with the same data.
    SkeletonNode::Loader fromCache = [&](const std::string& skeletonFile, const std::string& atlasFile,
                                         float scale) {
        calls.push_back({skeletonFile, atlasFile, scale});
        return LoadResult{cached, {}, {}};
    };
    // Neither file exists in the scratch folder; the names only have to reach the loader
    // unchanged.
    SkeletonNode* first = SkeletonNode::create("Character.json", "Character.atlas", 0.5f, fromCache);
    SkeletonNode* second = SkeletonNode::create("Other.json", "Character.atlas", 1, fromCache);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].skeletonFile, "Character.json");
    EXPECT_EQ(calls[0].atlasFile, "Character.atlas");
    EXPECT_EQ(calls[0].scale, 0.5f);
    EXPECT_EQ(first->skeleton().sharedData(), cached);
    EXPECT_EQ(second->skeleton().sharedData(), cached);
    EXPECT_TRUE(first->loadError().empty());
    ASSERT_TRUE(first->setAnimation(1, "wave", true));
    runWith(first);
    // The new scene replaces the one holding the first node. The second node was never given a
    // parent.
    runScene(engine::Scene::create()); // the first node leaves and goes
    stepFrames(1);
    // Only the test's own pointer is left, which means both nodes have been destroyed.
    EXPECT_EQ(cached.use_count(), 1) << "the nodes let go and disposed nothing";
    EXPECT_NE(cached->findAnimation("wave"), nullptr);
    SkeletonNode* again = SkeletonNode::createWithData(cached);
    EXPECT_EQ(drawn(again).size(), 2u) << "the cached data still draws";

    // A loader that fails says so itself; the node only keeps its text.
    SkeletonNode::Loader failing = [](const std::string& skeletonFile, const std::string&, float) {
        engine::log("%s failed", skeletonFile.c_str());
        return LoadResult{nullptr, std::string(kAtlasReadError), {}};
    };
    // From here exactly one line is expected, the loader's own; a second from the node would break
    // the count.
    logs().clear();
    SkeletonNode* broken = SkeletonNode::create("Character.json", "Character.atlas", 1, failing);
    EXPECT_EQ(broken->loadError(), kAtlasReadError);
    ASSERT_EQ(logs().lines().size(), 1u);
    EXPECT_EQ(logs().lines()[0].text, "Character.json failed");
}

TEST_F(SkeletonNodeTest, DescribesItsFilesAndTracks) {
    SkeletonNode* node = chainNode();
    node->setTag(7);
    ASSERT_TRUE(node->setAnimation(1, "wave", true));
    // Tracks 0 and 2 stay empty and must not appear in the description, and "loop" follows only
    // the track that loops.
    ASSERT_TRUE(node->setAnimation(3, "open", false));
    std::string line = node->describe();
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // test for a prefix.
    EXPECT_EQ(line.rfind("SkeletonNode tag=7 texture=\"chain.png\"", 0), 0u) << line;
    EXPECT_NE(
        line.find(" skeleton=\"chain.json\" atlas=\"chain.atlas\" track1=\"wave\" loop track3=\"open\""),
        std::string::npos)
        << line;
}

TEST_F(SkeletonNodeTest, ShippedCharacterLoadsAndDraws) {
    const char* assets = std::getenv("BRIMWELL_ASSETS");
    // Without the variable the test is skipped; once it is set, a file missing from that folder is
    // a failure.
    if (!assets) GTEST_SKIP() << "BRIMWELL_ASSETS is not set";
    for (const char* file : {"Character.json", "Character.atlas", "Character.png"})
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(assets) / file))
            << file << " is not in " << assets;
    // Replaces the scratch folder for this test only, since TearDown puts back the paths saved
    // before it.
    Files::setSearchPaths({assets});
    SkeletonNode* character = SkeletonNode::create("Character.json", "Character.atlas", 1);
    ASSERT_TRUE(character->hasData()) << character->loadError();
    ASSERT_TRUE(character->setAnimation(1, "Idle", true));
    character->setPosition(384, 200);
    runWith(character);
    step(engine::Seconds(0.75f));
    EXPECT_FALSE(drawn(character).empty());
    engine::SoftwareRenderer renderer(768, 1024);
    character->visit(renderer, engine::Affine::identity(), 255);
    engine::Image frame = renderer.frameImage();
    Rect box = character->boundingBox();
    // Counts pixels with any coverage at all, however faint. The floor of 1000 is low for a 768 x
    // 1024 frame: it shows that something visible was drawn, not that the picture is right.
    int opaque = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y).a > 0) ++opaque;
    EXPECT_GT(opaque, 1000) << "box " << box.origin.x << "," << box.origin.y << " " << box.size.width << "x"
                            << box.size.height;
}

} // namespace
} // namespace skeleton
