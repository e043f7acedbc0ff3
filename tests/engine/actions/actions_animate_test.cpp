/*
 * Checks which texture a sprite shows while an Animate action runs, after it ends and after it is
 * stopped. The fixture makes three textures of different sizes and a sprite showing the first, and
 * shown() turns the sprite's current texture back into an index for the tests to compare. The last
 * tests run an animation on a plain node and build one from image files, one of them missing.
 */
#include "engine/Animation.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "action_test.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

class AnimateTest : public ActionTest {
  protected:
    void SetUp() override {
        ActionTest::SetUp();
        // Sizes 1x1, 2x2 and 3x3, so the content size also tells which texture is showing.
        for (int i = 0; i < 3; ++i)
            m_frames.emplace_back(Texture::create(Image(i + 1, i + 1), "frame" + std::to_string(i)));
        m_sprite = Sprite::createWithTexture(m_frames[0].get());
        parent()->addChild(m_sprite);
    }
    void TearDown() override {
        // Drops the fixture's texture references before the base class tears down the engine they
        // were made in.
        m_frames.clear();
        ActionTest::TearDown();
    }
    Animation* threeFrames(Seconds delay) {
        // Starts with texture 1 because the sprite already shows texture 0; the first change is
        // then visible.
        return Animation::createWithTextures({m_frames[1].get(), m_frames[2].get(), m_frames[0].get()},
                                             delay);
    }
    // The index in m_frames of the texture the sprite shows, or -1.
    int shown() const {
        for (std::size_t i = 0; i < m_frames.size(); ++i)
            if (m_sprite->texture() == m_frames[i].get()) return int(i);
        return -1;
    }

    std::vector<RefPtr<Texture>> m_frames;
    Sprite* m_sprite = nullptr;
};

TEST_F(AnimateTest, EachFrameShowsForItsDelayAndTheLastStays) {
    m_sprite->runAction(Animate::create(threeFrames(0.15s)));
    // frames 1, 2, 0 for 0.15 s each, in frames of 1/60 s
    const struct {
        int frame;
        int texture;
    } expected[] = {{1, 1}, {8, 1}, {9, 2}, {17, 2}, {18, 0}, {26, 0}, {27, 0}, {90, 0}};
    // The table holds absolute frame numbers, so each round steps only the difference. At 9 frames
    // per picture the changes fall on frames 9 and 18, and the entries before and after each pin
    // the exact frame.
    int at = 0;
    for (const auto& e : expected) {
        stepFrames(e.frame - at);
        at = e.frame;
        EXPECT_EQ(shown(), e.texture) << "after frame " << e.frame;
    }
    EXPECT_EQ(m_sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, StoppingLeavesTheFrameThatWasShowing) {
    m_sprite->runAction(Animate::create(threeFrames(0.2s)));
    advance(0.25s);
    // 0.25 s lies in the second picture's span of 0.2 s to 0.4 s, and that picture is texture 2.
    ASSERT_EQ(shown(), 2);
    m_sprite->stopAllActions();
    advance(1s);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(m_sprite->contentSize(), Size(3, 3));
}

TEST_F(AnimateTest, AForeverFlutterAlternatesAndKeepsTheLastImageWhenStopped) {
    auto* flutter = Animation::createWithTextures({m_frames[1].get(), m_frames[2].get()}, 0.1s);
    m_sprite->runAction(RepeatForever::create(Animate::create(flutter)));
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // Each step is one whole delay. The first ends on the second picture (2), the next
        // completes the 0.2 s run and shows the first picture of the new run (1), and so on.
        advance(0.1s, 0.1s);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, 1, 2}));
    m_sprite->stopAllActions();
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimateTest, AnAnimationOnANodeThatIsNoSpriteOnlyTakesItsTime) {
    Node* node = makeNode();
    node->runAction(Animate::create(threeFrames(0.1s)));
    EXPECT_TRUE(logs().contains("not a sprite"));
    // Three pictures of 0.1 s last 0.3 s, so the count must still be 1 at 0.29 s and 0 at 0.31 s,
    // although nothing is shown.
    advance(0.29s);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    advance(0.02s);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, FramesFromFilesComeThroughTheTextureCache) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brimwell-animate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Image(4, 4, Rgba{255, 0, 0, 255}).savePng((folder / "Eye2.png").string(), true));
    ASSERT_TRUE(Image(6, 5, Rgba{0, 0, 255, 255}).savePng((folder / "Eye1.png").string(), true));
    // The search paths outlive the test's objects, so they are saved here and put back at the end
    // for later tests.
    const std::vector<std::string> searchPaths = Files::searchPaths();
    Files::addSearchPath(folder.string(), true);

    Animation* blink = Animation::create({"Eye2.png", "Eye1.png", "Missing.png"}, 0.15s);
    EXPECT_EQ(blink->frameCount(), 3u);
    EXPECT_EQ(blink->frame(0), director().textureCache().textureForKey("Eye2.png"));
    // A file that cannot be loaded keeps its place as a null frame and still takes its 0.15 s.
    EXPECT_EQ(blink->frame(2), nullptr);
    EXPECT_TRUE(logs().contains("Missing.png"));
    m_sprite->runAction(Animate::create(blink));
    // 0.2 s falls in the second picture, Eye1.png at 6x5; 0.4 s falls in the third, the missing
    // one.
    advance(0.2s);
    EXPECT_EQ(m_sprite->contentSize(), Size(6, 5));
    advance(0.2s);
    EXPECT_EQ(m_sprite->texture(), nullptr) << "a missing frame shows an empty sprite";

    Files::setSearchPaths(searchPaths);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine::testing
