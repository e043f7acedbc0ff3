/*
 * Exercises the helpers that replace, push or start a scene while carrying a vertical squeeze that
 * makes room for an ad band. The ratio travels from ScalePixels through ScaleMyView_Global into
 * the stored Scale_Ratio, and from there to the scaleY of later scenes. A replacement is pending
 * in nextScene() until a frame is stepped, so the tests read it there first and in runningScene()
 * afterwards.
 */
#include <gtest/gtest.h>

#include "bridge/demoClass.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "game_harness/GameTest.h"
#include "level/LevelScreen.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/TransitionRoundFade.h"

namespace {

using namespace std::chrono_literals;
using engine::Point;

class SceneSwitch : public game_harness::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(launch());
    }
    float storedScaleRatio() {
        // Restarting the settings before the read means the ratio has to survive the restart to be
        // found.
        settings().restartForTesting();
        return settings().getFloat("Scale_Ratio");
    }
    // The host's ad-band callback with the figure `n`, as far as the rescale sees it.
    void hostSendsBand(int n) {
        // The figure arrives one lower than the value used: 89 gives ScalePixels 90 and a ratio of
        // 0.90, 99 gives 100 and full height, and -90 gives -89, for which 0.90 is expected as
        // well.
        ScalePixels = float(n + 1);
        demoClass::ScaleMyView_Global();
    }
};

TEST_F(SceneSwitch, WithTheDefaultRatioEveryScreenStaysAtFullHeight) {
    whichLevel = 1;
    LevelScreen::create()->OpenSubLevel();
    EXPECT_EQ(director().nextScene()->scaleY(), 1.0f);
    step(1.6s);
    EXPECT_EQ(runningScene()->scaleY(), 1.0f);
}

TEST_F(SceneSwitch, BandAtTheBottomSqueezesTheRunningSceneAndEveryLaterOne) {
    engine::Scene* title = runningScene();
    hostSendsBand(89);

    // An anchor on the top edge keeps that edge in place while the height shrinks, so the free
    // strip appears at the bottom.
    EXPECT_EQ(title->anchorPoint(), Point(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(title->scaleY(), 0.90f);
    EXPECT_EQ(title->numberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(storedScaleRatio(), 0.90f);
    EXPECT_TRUE(logs().contains("Scale : 0.900000"));
    step(0.5s);
    EXPECT_EQ(title->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(title->scaleY(), 0.90f);

    replaceSceneScaled(TransitionRoundFade::create(1.0s, LevelScreen::scene()));
    // The reference keeps the transition alive after the director has let go of it, because its
    // scale is read once more at the end.
    engine::RefPtr<engine::Scene> transition(director().nextScene());
    ASSERT_TRUE(transition);
    EXPECT_FLOAT_EQ(transition->scaleY(), 0.90f) << "the transition carries the squeeze";
    // Scales of nested nodes multiply: a title left at 0.90 inside a transition at 0.90 would show
    // at 0.81.
    EXPECT_EQ(title->scaleY(), 1.0f) << "the outgoing scene is drawn inside the transition";
    stepFrames(1);
    ASSERT_EQ(runningScene(), transition.get());
    step(1.05s);
    ASSERT_NE(findScreen<LevelScreen>(), nullptr);
    EXPECT_NE(runningScene(), transition.get());
    // At the hand-over the squeeze moves to the incoming scene and the transition returns to 1.
    EXPECT_FLOAT_EQ(runningScene()->scaleY(), 0.90f);
    EXPECT_EQ(transition->scaleY(), 1.0f);
}

TEST_F(SceneSwitch, ANegativeFigureIsABandAtTheTop) {
    settings().setBool("Ad_Gravity_Bottom", false);
    hostSendsBand(-90);
    EXPECT_EQ(runningScene()->anchorPoint(), Point(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(runningScene()->scaleY(), 0.90f);
    EXPECT_FLOAT_EQ(storedScaleRatio(), 0.90f);
}

TEST_F(SceneSwitch, TheSameFigureTwiceRescalesAndStoresOnlyOnce) {
    hostSendsBand(89);
    engine::Scene* title = runningScene();
    // The first rescale's action has to run out here, or the count of 0 below could not show that
    // the second call started none.
    step(0.5s);
    settings().setFloat("Scale_Ratio", 0.5f); // stands for whatever the host stored since
    hostSendsBand(89);
    EXPECT_EQ(settings().getFloat("Scale_Ratio"), 0.5f);
    EXPECT_EQ(title->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(title->scaleY(), 0.90f);
}

TEST_F(SceneSwitch, AFullHeightFigureChangesNothingButTheAnchor) {
    runningScene()->setAnchorPoint(Point(0.5f, 0.5f));
    settings().setFloat("Scale_Ratio", 0.5f);
    // ScalePixels becomes 100, which is full height. The centre anchor and the stored 0.5 were set
    // beforehand so that a change to either would be noticed.
    hostSendsBand(99);
    EXPECT_EQ(runningScene()->anchorPoint(), Point(0.5f, 1.0f));
    EXPECT_EQ(runningScene()->numberOfRunningActions(), 0u);
    EXPECT_EQ(settings().getFloat("Scale_Ratio"), 0.5f);
}

TEST_F(SceneSwitch, RescaleWithoutARunningSceneDoesNothing) {
    // The fixture has already launched the game, so the director is reset to take the running
    // scene away.
    engine::Director::reset();
    ScalePixels = 90;
    demoClass::ScaleMyView_Global();
    EXPECT_FALSE(logs().contains("Scale :"));
}

TEST_F(SceneSwitch, ReplacingWithThePendingSceneDoesNothingAtAll) {
    engine::Scene* title = runningScene();
    engine::Scene* next = engine::Scene::create();
    replaceSceneScaled(next);
    ASSERT_EQ(director().nextScene(), next);

    // An ordinary replacement would stop the title's action and set its scale to 1. These odd
    // values show that the repeated call returns before touching either scene.
    title->setScaleY(0.5f);
    title->runAction(engine::DelayTime::create(5s));
    next->setScaleY(0.25f);
    replaceSceneScaled(next);
    EXPECT_EQ(title->scaleY(), 0.5f);
    EXPECT_EQ(title->numberOfRunningActions(), 1u);
    EXPECT_EQ(next->scaleY(), 0.25f);
    EXPECT_EQ(director().nextScene(), next);
}

TEST_F(SceneSwitch, ADifferentPendingSceneIsDropped) {
    engine::Scene* first = engine::Scene::create();
    engine::Scene* second = engine::Scene::create();
    replaceSceneScaled(first);
    replaceSceneScaled(second);
    stepFrames(1);
    // The first scene never gets to run, and the stack size of 1 shows that it was not left
    // underneath.
    EXPECT_EQ(runningScene(), second);
    EXPECT_EQ(director().sceneStackSize(), 1u);
}

TEST_F(SceneSwitch, ReplacementStopsTheOutgoingScenesActions) {
    engine::Scene* title = runningScene();
    title->runAction(engine::DelayTime::create(5s));
    title->setScaleY(0.7f);
    replaceSceneScaled(engine::Scene::create());
    // No frame has been stepped and the delay lasts 5 s, so the action can only have been stopped
    // by the replacement itself.
    EXPECT_EQ(title->numberOfRunningActions(), 0u);
    EXPECT_EQ(title->scaleY(), 1.0f);
}

TEST_F(SceneSwitch, ANullSceneIsRefusedAndLogged) {
    engine::Scene* title = runningScene();
    replaceSceneScaled(nullptr);
    pushSceneScaled(nullptr);
    stepFrames(1);
    EXPECT_EQ(runningScene(), title);
    EXPECT_TRUE(logs().contains("replaceScene needs a scene"));
    EXPECT_TRUE(logs().contains("pushScene needs a scene"));
}

using FirstScene = game_harness::GameTest;

// This fixture does not launch the game, so the director starts empty. A replacement then has
// nothing to replace and acts as a push, which is why the stack holds the scene before any frame.
TEST_F(FirstScene, ThePushOfTheFirstSceneGetsTheStoredRatio) {
    settings().setFloat("Scale_Ratio", 0.8f);
    engine::Scene* first = engine::Scene::create();
    replaceSceneScaled(first);
    EXPECT_EQ(director().nextScene(), first);
    EXPECT_EQ(director().sceneStackSize(), 1u);
    EXPECT_FLOAT_EQ(first->scaleY(), 0.8f);
}

TEST_F(FirstScene, WithNothingStoredScenesKeepFullHeight) {
    engine::Scene* first = engine::Scene::create();
    pushSceneScaled(first);
    EXPECT_EQ(first->scaleY(), 1.0f);
}

TEST_F(FirstScene, RunningWhenASceneExistsReplacesIt) {
    runWithSceneScaled(engine::Scene::create());
    stepFrames(1);
    engine::Scene* second = engine::Scene::create();
    // The second start falls back to a replacement, so the stack stays at 1 instead of growing to
    // 2.
    runWithSceneScaled(second);
    stepFrames(1);
    EXPECT_EQ(runningScene(), second);
    EXPECT_EQ(director().sceneStackSize(), 1u);
    EXPECT_TRUE(logs().contains("a scene runs already"));
}

} // namespace
