/*
 * Checks the functions that lead from one screen to another. Each fading way is run as a table
 * row, and the pending scene must be a round fade of the right length around one screen of the
 * right type. Two further tests cover the direct change to the title and the case where no screen
 * makers are set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "game_harness/GameTest.h"
#include "level/LevelScreen.h"
#include "navigation/LevelScenes.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenWays.h"
#include "shell/TransitionRoundFade.h"
#include "title/MainScreen.h"

namespace {

using namespace std::chrono_literals;

struct WayCase {
    const char* name;
    // Stored as a callable so that it runs inside the test, after the launch, and not while the
    // table is built.
    std::function<void()> take;
    const char* screen;
    float fade;
};

// GameTest is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second test base.
class ScreenWay : public game_harness::GameTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(ScreenWay, LeadsToANewScreenOfItsKindInItsFade) {
    ASSERT_TRUE(launch());
    whichLevel = 3;
    GetParam().take();
    auto* fade = dynamic_cast<TransitionRoundFade*>(director().nextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration().count(), GetParam().fade);
    ASSERT_EQ(fade->inScene()->childCount(), 1u);
    EXPECT_EQ(std::string(fade->inScene()->children().front()->typeName()), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScreenWay,
    ::testing::Values(WayCase{"TitleInOneAndAHalf", [] { fadeToTitle(1.5s); }, "MainScreen", 1.5f},
                      WayCase{"LevelSelectInOne", [] { fadeToLevelSelect(1.0s); }, "LevelScreen", 1.0f},
                      WayCase{"LevelSelectInOneAndAHalf", [] { fadeToLevelSelect(1.5s); }, "LevelScreen",
                              1.5f},
                      WayCase{"TheChosenLevel", [] { openLevelScene(); }, "MakeUpView", 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

using ScreenWays = game_harness::GameTest;

TEST_F(ScreenWays, TheTitleAtOnceComesWithoutATransition) {
    ASSERT_TRUE(launch());
    engine::Scene* before = runningScene();
    replaceWithTitle();
    engine::Scene* next = director().nextScene();
    // Has to come before the cast, which would also give null if no scene were pending.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(dynamic_cast<TransitionRoundFade*>(next), nullptr);
    ASSERT_EQ(next->childCount(), 1u);
    EXPECT_EQ(std::string(next->children().front()->typeName()), "MainScreen");
    stepFrames(1);
    EXPECT_NE(runningScene(), before);
}

TEST_F(ScreenWays, BeforeTheMakersAreHandedOverEveryWayLeavesTheScreen) {
    ASSERT_TRUE(launch());
    setScreenMakers({});
    fadeToTitle(1.5s);
    replaceWithTitle();
    fadeToLevelSelect(1.0s);
    openLevelScene();
    EXPECT_EQ(director().nextScene(), nullptr);
    // Hands the three makers back so that the emptied set does not outlast this test.
    setScreenMakers({.title = &MainScreen::scene, .levelSelect = &LevelScreen::scene, .level = &levelScene});
}

} // namespace
