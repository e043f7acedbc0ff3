/*
 * Checks how a level number becomes a screen. openLevelScene() reads the global whichLevel and
 * hands the director a round fade to the level's scene, while levelScene() takes the number
 * directly and gives null outside 1 to 4. The last test checks the shape the screens' scenes
 * share: one child and an anchor at the top middle.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "game_harness/GameTest.h"
#include "hair_salon/HairSalon.h"
#include "level/LevelScreen.h"
#include "navigation/LevelScenes.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenWays.h"
#include "shell/TransitionRoundFade.h"
#include "spa/SpaView.h"
#include "title/MainScreen.h"
#include "wardrobe/DressupView.h"
#include "wardrobe/MakeUpView.h"

namespace {

using namespace std::chrono_literals;

struct LevelCase {
    int level;
    const char* screen;
};

class OpenLevel : public game_harness::GameTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(OpenLevel, ReplacesTheScreenWithTheLevelsSceneInAOneAndAHalfSecondFade) {
    launch();
    whichLevel = GetParam().level;
    openLevelScene();
    // These references keep the fade and its incoming scene alive while the director steps through
    // the transition, so the pointer comparison at the end stays valid.
    engine::RefPtr<TransitionRoundFade> fade(dynamic_cast<TransitionRoundFade*>(director().nextScene()));
    ASSERT_TRUE(fade);
    engine::RefPtr<engine::Scene> incoming(fade->inScene());
    EXPECT_EQ(fade->duration().count(), 1.5f);
    ASSERT_EQ(fade->inScene()->childCount(), 1u);
    EXPECT_EQ(std::string(fade->inScene()->children().front()->typeName()), GetParam().screen);

    step(1.5s);
    // One more frame after the full 1.5 seconds lets the director make the incoming scene the
    // running one.
    stepFrames(1);
    EXPECT_EQ(runningScene(), incoming.get());
}

INSTANTIATE_TEST_SUITE_P(Levels, OpenLevel,
                         ::testing::Values(LevelCase{1, "HairSalon"}, LevelCase{2, "SpaView"},
                                           LevelCase{3, "MakeUpView"}, LevelCase{4, "DressupView"}),
                         [](const auto& info) { return std::string(info.param.screen); });

using LevelMapping = game_harness::GameTest;

TEST_F(LevelMapping, ALevelOutsideOneToFourLeavesTheCurrentScreen) {
    launch();
    runScene(LevelScreen::scene());
    auto* levelScreen = findScreen<LevelScreen>();
    ASSERT_NE(levelScreen, nullptr);
    // Covers the numbers just outside both ends of the range, and a negative one.
    for (int level : {5, 0, -1}) {
        whichLevel = level;
        levelScreen->OpenSubLevel();
        EXPECT_EQ(director().nextScene(), nullptr) << level;
        EXPECT_EQ(levelScene(level), nullptr) << level;
    }
    // Longer than the 1.5 second fade, so a replacement that had been started would be visible by
    // now.
    step(2s);
    EXPECT_EQ(findScreen<LevelScreen>(), levelScreen);
    EXPECT_TRUE(logs().contains("Level No : 5"));
}

TEST_F(LevelMapping, EveryScreenSceneHoldsItsScreenAsItsOnlyChild) {
    launch();
    struct Made {
        engine::Scene* scene;
        const char* screen;
    };
    for (Made made : {Made{MainScreen::scene(), "MainScreen"}, Made{LevelScreen::scene(), "LevelScreen"},
                      Made{HairSalon::scene(), "HairSalon"}, Made{SpaView::scene(), "SpaView"},
                      Made{MakeUpView::scene(), "MakeUpView"}, Made{DressupView::scene(), "DressupView"}}) {
        ASSERT_EQ(made.scene->childCount(), 1u) << made.screen;
        EXPECT_EQ(std::string(made.scene->children().front()->typeName()), made.screen);
        EXPECT_EQ(made.scene->anchorPoint(), engine::Point(0.5f, 1.0f)) << made.screen;
    }
}

} // namespace
