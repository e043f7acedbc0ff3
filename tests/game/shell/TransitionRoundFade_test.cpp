/*
 * Follows the round fade between two scenes: a picture shrinks from scale 17 to 1, the scenes swap
 * visibility at the midpoint, and the picture grows back to 17. The fixture launches the game and
 * starts a fade into a level-select scene through replaceSceneScaled. The tests then move time by
 * hand, in exact halves or frame by frame, and also cover the ad-band ratio and an interrupted
 * fade.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "game_harness/GameTest.h"
#include "level/LevelScreen.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/TransitionRoundFade.h"
#include "title/MainScreen.h"

namespace {

using namespace std::chrono_literals;

class RoundFade : public game_harness::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(launch());
        m_title = runningScene();
    }
    // Starts a fade of `duration` into a new level-select scene; on return it runs, untouched
    // by time. The fixture keeps both alive, so they can be looked at after the hand-over.
    TransitionRoundFade* startFade(engine::Seconds duration) {
        m_incoming = LevelScreen::scene();
        m_fade = TransitionRoundFade::create(duration, m_incoming.get());
        replaceSceneScaled(m_fade.get());
        // A step of zero seconds makes the pending fade the running scene without using up any of
        // its duration.
        director().step(0s);
        EXPECT_EQ(runningScene(), m_fade.get());
        return m_fade.get();
    }
    engine::Node* picture(TransitionRoundFade* fade) const {
        return fade->childByTag(TransitionRoundFade::kPictureTag);
    }

    // A plain pointer that keeps nothing alive, so it is read only while the fade still holds the
    // outgoing scene.
    engine::Scene* m_title = nullptr;
    engine::RefPtr<engine::Scene> m_incoming;
    engine::RefPtr<TransitionRoundFade> m_fade;
};

TEST_F(RoundFade, ClosesToOneAtTheMidpointWhereTheScreensSwapAndOpensAgain) {
    TransitionRoundFade* fade = startFade(1.5s);
    engine::Node* round = picture(fade);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->textureFile(), "VoTransitionRoundFade.png");
    EXPECT_EQ(round->localZOrder(), 2);
    EXPECT_EQ(round->position(), engine::Point(384, 512));
    EXPECT_EQ(round->scaleX(), 17.0f);
    EXPECT_EQ(round->scaleY(), 17.0f);
    EXPECT_TRUE(m_title->isVisible());
    EXPECT_FALSE(m_incoming->isVisible());

    // Half of 1.5 s, so the picture is at its smallest exactly when the screens swap.
    director().step(0.75s);
    EXPECT_EQ(round->scaleX(), 1.0f);
    EXPECT_FALSE(m_title->isVisible());
    EXPECT_TRUE(m_incoming->isVisible());

    director().step(0.75s);
    EXPECT_EQ(round->scaleX(), 17.0f);
    EXPECT_TRUE(fade->isFinished());
    EXPECT_EQ(director().nextScene(), m_incoming.get());

    // The finished fade has only made the incoming scene pending; this step performs the change.
    // The picture is looked up afresh afterwards, since the earlier pointer may no longer be
    // valid.
    director().step(0s);
    EXPECT_EQ(runningScene(), m_incoming.get());
    EXPECT_EQ(picture(fade), nullptr) << "the picture goes when the transition exits";
}

TEST_F(RoundFade, FrameByFrameTheSwapFallsOnTheMidpoint) {
    TransitionRoundFade* fade = startFade(1.0s);
    engine::Node* round = picture(fade);
    int swapFrame = -1;
    float smallest = 17.0f;
    for (int frame = 1; frame <= 60 && !fade->isFinished(); ++frame) {
        stepFrames(1);
        smallest = std::min(smallest, round->scaleX());
        // The value -1 means no swap seen yet, so only the first frame that shows the incoming
        // scene is recorded. If none does, -1 fails the check against 30.
        if (swapFrame < 0 && m_incoming->isVisible()) {
            swapFrame = frame;
            EXPECT_FALSE(m_title->isVisible());
        }
    }
    // At 60 frames a second the midpoint of 1.0 s is frame 30, with one frame allowed for
    // rounding.
    EXPECT_NEAR(swapFrame, 30, 1);
    EXPECT_NEAR(smallest, 1.0f, 0.01f);
    EXPECT_TRUE(fade->isFinished());
    stepFrames(1);
    EXPECT_NE(findScreen<LevelScreen>(), nullptr);
    EXPECT_EQ(findScreen<MainScreen>(), nullptr);
}

TEST_F(RoundFade, HandsOverThroughTheAdBandStep) {
    settings().setFloat("Scale_Ratio", 0.9f);
    TransitionRoundFade* fade = startFade(1.0s);
    EXPECT_FLOAT_EQ(fade->scaleY(), 0.9f);
    step(1.0s);
    stepFrames(1);
    EXPECT_EQ(runningScene(), m_incoming.get());
    EXPECT_FLOAT_EQ(m_incoming->scaleY(), 0.9f);
    EXPECT_EQ(fade->scaleY(), 1.0f);
}

TEST_F(RoundFade, ReplacedWhilePlayingItTakesItsPictureAlong) {
    TransitionRoundFade* fade = startFade(1.5s);
    step(0.3s);
    engine::Scene* other = MainScreen::scene();
    replaceSceneScaled(other);
    // The fade was cut off at 0.3 s, with 1.2 s to go. Had it kept running, these 2.0 s would have
    // finished it.
    step(2.0s);
    EXPECT_EQ(runningScene(), other);
    EXPECT_EQ(picture(fade), nullptr);
    EXPECT_FALSE(fade->isFinished());
}

TEST(RoundFadeCreate, NeedsAScene) {
    engine::LogCapture logs;
    EXPECT_EQ(TransitionRoundFade::create(1.5s, nullptr), nullptr);
    // The subtraction is done in 64 bits and gives -86050082, which fits an int.
    EXPECT_EQ(TransitionRoundFade::kPictureTag, int(0xFADEFADEu - 0x100000000ll));
}

} // namespace
