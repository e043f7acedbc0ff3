// The girl's eyes and praise in both item scenes.
#include <cmath>
#include <string>
#include <vector>

#include "wardrobe_fixture.h"

namespace wardrobe_test {
namespace {

// One row per scene, so each test body runs against both the makeup eyes and the dress-up eyes
// with that scene's own numbers.
struct SceneCase {
    int level;
    // The eyes' offset for a touch at (0, 0) and at (768, 1024), and the glance distance.
    engine::Point atOrigin, atCorner;
    float glance;
    // GoogleTest finds this through argument-dependent lookup and prints "level 3" for a failing
    // case; without it the parameter would appear as raw bytes.
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << "level " << c.level; }
};
// The offsets fit one linear rule: finger minus (384, 562), times 0.008 in level 3 and 0.004 in
// level 4. For the far corner in level 3, (768 - 384) * 0.008 = 3.072 and (1024 - 562) * 0.008 =
// 3.696.
const SceneCase kScenes[] = {
    {3, {-3.072f, -4.496f}, {3.072f, 3.696f}, 5},
    {4, {-1.536f, -2.248f}, {1.536f, 1.848f}, 2},
};

class EyesTest : public WardrobeTest, public ::testing::WithParamInterface<SceneCase> {
  protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the scene would be opened on a half-prepared fixture.
        if (HasFatalFailure()) return;
        if (GetParam().level == 3) {
            auto* scene = makeup();
            eyes = &scene->eyes;
            praise = &scene->praise;
            layer = scene;
        } else {
            auto* scene = dressup();
            eyes = &scene->eyes;
            praise = &scene->praise;
            layer = scene;
        }
        ASSERT_NE(layer, nullptr);
    }
    // The left eye's offset from its rest.
    engine::Point offset() const { return eyes->leftEye->position() - eyes->eyeBallRest[0]; }
    // A design point of the scene layer as the finger lands on the screen.
    engine::Point screenPoint(engine::Point layerPoint) const {
        return layer->convertToWorldSpace(layerPoint);
    }

    // These three are borrowed from the open scene and stay usable as long as it exists.
    GirlEyes* eyes = nullptr;
    PraiseVoice* praise = nullptr;
    engine::Layer* layer = nullptr;
};

TEST_P(EyesTest, FollowTheFingerFromTheEyeCentreAndGoBackToRest) {
    const SceneCase& c = GetParam();
    // Each pass ends with the eyes back at rest, so the next point is measured from the same
    // start. Touching the eye centre itself must give no offset.
    for (auto [point, expected] :
         {std::pair{engine::Point(0, 0), c.atOrigin}, std::pair{engine::Point(768, 1024), c.atCorner},
          std::pair{GirlEyes::eyeCentre(), engine::Point(0, 0)}}) {
        touchBegan(screenPoint(point));
        EXPECT_NEAR(offset().x, expected.x, 1e-3);
        EXPECT_NEAR(offset().y, expected.y, 1e-3);
        engine::Point right = eyes->rightEye->position() - eyes->eyeBallRest[1];
        EXPECT_NEAR(right.x, expected.x, 1e-3);
        EXPECT_FALSE(layer->isScheduled(GirlEyes::kGlanceTimer));
        // Lifting the finger sends the eyes back, which 0.55 s is enough for, and schedules the
        // glances again.
        touchEnded(screenPoint(point));
        step(0.55s);
        EXPECT_NEAR(offset().x, 0, 1e-3);
        EXPECT_TRUE(layer->isScheduled(GirlEyes::kGlanceTimer));
    }
}

TEST_P(EyesTest, ACancelledTouchIsHandledAsAnEnd) {
    touchBegan(screenPoint({100, 100}));
    touchMoved(screenPoint({0, 0}));
    EXPECT_FALSE(layer->isScheduled(GirlEyes::kGlanceTimer));
    touchCancelled(screenPoint({0, 0}));
    step(0.55s);
    EXPECT_NEAR(offset().x, 0, 1e-3);
    EXPECT_TRUE(layer->isScheduled(GirlEyes::kGlanceTimer));
}

TEST_P(EyesTest, GlanceEveryTwelveSecondsToTheSideTheRandomBitPicks) {
    const SceneCase& c = GetParam();
    // Opening plus the 3 s lock took 3.1 s of the first 12; the glance then lasts 4 s.
    for (auto [bits, direction] : {std::pair{0u, -1.0f}, std::pair{3u, 1.0f}}) {
        engine::Random::scriptArc4random({bits});
        // Restarting the timer puts both passes at zero, so the times below count from here: still
        // at rest at 11.9 s, fully turned at 13.0 s, back again at 16.5 s because the glance ended
        // at 16 s.
        layer->unschedule(GirlEyes::kGlanceTimer);
        eyes->startGlances();
        step(11.9s);
        EXPECT_NEAR(offset().x, 0, 1e-3);
        step(0.6s + 0.5s);
        EXPECT_NEAR(offset().x, direction * c.glance, 1e-3);
        EXPECT_NEAR(offset().y, 0, 1e-3);
        step(3.5s);
        EXPECT_NEAR(offset().x, 0, 1e-3);
    }
}

TEST_P(EyesTest, AHeldFingerStopsTheGlancesUntilItLifts) {
    // A finger on the eye centre gives a zero offset, so the touch itself does not move the eyes
    // from their rest.
    touchBegan(screenPoint(GirlEyes::eyeCentre()));
    step(60s);
    EXPECT_NEAR(offset().x, 0, 1e-3);
    touchEnded(screenPoint(GirlEyes::eyeCentre()));
    // The twelve seconds count afresh from the lift: nothing runs at 11.9 s, and the glance is
    // running at 12.1 s.
    step(11.9s);
    EXPECT_EQ(eyes->leftEye->numberOfRunningActions(), 0u);
    step(0.2s);
    EXPECT_EQ(eyes->leftEye->numberOfRunningActions(), 1u);
}

TEST_P(EyesTest, TouchesWhileTheToolbarIsBusyMoveNoEye) {
    // Set after the scene has opened and its lock has passed, so this flag is what holds the
    // touches back.
    isSettingWork = true;
    touchBegan(screenPoint({0, 0}));
    touchMoved(screenPoint({768, 1024}));
    EXPECT_NEAR(offset().x, 0, 1e-3);
    touchEnded(screenPoint({768, 1024}));
    EXPECT_FALSE(logs().contains("Touch 1 :"));
}

TEST_P(EyesTest, PraiseChoosesItsVoiceAndCoolsDownForThreeSeconds) {
    struct Draw {
        long r;
        const char* voice;
    };
    for (Draw draw : {Draw{0, "MV GOOD 1 .mp3"}, Draw{13, nullptr},
                      Draw{19, "MV WOW THIS 1 LOOKS BEAUTIFUL .mp3"}, Draw{6, "MV THAT'S BEAUTIFUL .mp3"}}) {
        engine::Random::scriptLrand48({draw.r});
        audio().clear();
        praise->Appriciation();
        // Effects are stopped once for each accepted call, even for draw 13, which plays no voice.
        int stops = 0;
        for (const engine::AudioCall& call : audio().calls())
            stops += call.kind == engine::AudioCall::Kind::StopAllEffects;
        EXPECT_EQ(stops, 1) << draw.r;
        EXPECT_EQ(effectsPlayed(),
                  draw.voice ? std::vector<std::string>{draw.voice} : std::vector<std::string>{});
        step(2s);
        audio().clear();
        praise->Appriciation(); // cooling down: not even a stop
        EXPECT_TRUE(audio().calls().empty());
        // This makes 3.5 s since the accepted call but 1.5 s since the refused one. The next draw
        // gets through, so a refused call must not restart the cooldown.
        step(1.5s);
    }
}

INSTANTIATE_TEST_SUITE_P(BothScenes, EyesTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return info.param.level == 3 ? "Makeup" : "Dressup"; });

} // namespace
} // namespace wardrobe_test
