#include "activity/ActivityScene.h"

#include <optional>
#include <ostream>

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "hair_salon/HairSalon.h"
#include "level_fixture.h"
#include "navigation/LevelScenes.h"
#include "spa/SpaView.h"
#include "wardrobe/DressupView.h"
#include "wardrobe/MakeUpView.h"

namespace level_test {
namespace {

// What every activity scene builds around its toolbar.
struct SceneCase {
    int level;
    const char* name;
    int toolbarZ;
    // Where the toolbar's next item shows on screen; none in the dress-up scene.
    std::optional<engine::Point> nextOnScreen;
    // Where the level button shows on screen.
    engine::Point levelButtonOnScreen;
};

void PrintTo(const SceneCase& scene, std::ostream* out) {
    *out << scene.name;
}

class ActivitySceneTest : public LevelTest {
  protected:
    // From the hair salon through its toolbar's next into the spa, until the spa runs alone.
    SettingPanel* enterTheSpaThroughNext() {
        SettingPanel* hairToolbar = SettingPanel::of(showActivity(1));
        step(3.1s);
        tapNode(hairToolbar->nextLevelItem);
        step(1.3s + 1.6s);
        EXPECT_NE(screen<SpaView>(), nullptr);
        return SettingPanel::of(activity());
    }
};

class EveryActivity : public ActivitySceneTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(EveryActivity, BuildsItsToolbarWithOnlyTheNextItemUsable) {
    engine::Layer* scene = showActivity(GetParam().level);
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->typeName(), GetParam().name);
    SettingPanel* toolbar = SettingPanel::of(scene);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->localZOrder(), GetParam().toolbarZ);

    for (engine::MenuImageItem* button : toolbar->panelButtons)
        EXPECT_EQ(button->position(), engine::Point(100000000, 100000000)) << "panel buttons are parked";
    if (toolbar->previousLevelItem) {
        EXPECT_FALSE(toolbar->previousLevelItem->isVisible());
        EXPECT_FALSE(toolbar->previousLevelItem->isEnabled());
    }
    ASSERT_EQ(toolbar->nextLevelItem != nullptr, GetParam().nextOnScreen.has_value());
    if (toolbar->nextLevelItem) {
        engine::Point next = worldCentreOf(toolbar->nextLevelItem);
        EXPECT_NEAR(next.x, GetParam().nextOnScreen->x, 0.01f);
        EXPECT_NEAR(next.y, GetParam().nextOnScreen->y, 0.01f);
    }
    engine::Point level = worldCentreOf(levelButtonOf(scene));
    EXPECT_NEAR(level.x, GetParam().levelButtonOnScreen.x, 0.01f);
    EXPECT_NEAR(level.y, GetParam().levelButtonOnScreen.y, 0.01f);
}

TEST_P(EveryActivity, LevelButtonFadesToTheLevelScreenInOneSecond) {
    engine::Layer* scene = showActivity(GetParam().level);
    isSettingWork = true; // the level button does not ask
    tapNode(levelButtonOf(scene));
    EXPECT_EQ(fadeTarget(), "LevelScreen");
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.0f);
    EXPECT_FALSE(levelButtonOf(scene)->isEnabled());
}

TEST_P(EveryActivity, KeyReleaseFadesToTheLevelScreenUnlessTheToolbarIsBusy) {
    showActivity(GetParam().level);
    isSettingWork = true;
    releaseKey();
    stepFrames(1);
    EXPECT_EQ(fade(), nullptr);

    isSettingWork = false;
    releaseKey();
    EXPECT_EQ(fadeTarget(), "LevelScreen");
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.5f);
}

// On screen: the hair salon and the spa squeeze the whole scene to 0.8 about the window's
// centre and lower it by 110, with the toolbar at y 250 inside; the makeup scene moves and
// flattens only its toolbar; the dress-up scene squeezes itself without moving.
INSTANTIATE_TEST_SUITE_P(
    Scenes, EveryActivity,
    ::testing::Values(SceneCase{1, "HairSalon", 1000000, engine::Point(145, 963.6f), {60, 964.4f}},
                      SceneCase{2, "SpaView", 10000, engine::Point(145, 963.6f), {60, 964.4f}},
                      SceneCase{3, "MakeUpView", 1000, engine::Point(150, 1014.8f), {60, 970}},
                      SceneCase{4, "DressupView", 10000, std::nullopt, {60, 970.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The toolbar's next changes the scene 1.25 s after the tap; the level button (which ignores
// isSettingWork) must not start a second change meanwhile, nor a key release.
TEST_F(ActivitySceneTest, NoSecondWayOutWhileTheToolbarLeaves) {
    engine::Layer* scene = showActivity(1);
    SettingPanel* toolbar = SettingPanel::of(scene);
    step(3.1s);
    tapNode(toolbar->nextLevelItem);

    tapNode(levelButtonOf(scene));
    releaseKey();
    stepFrames(1);
    EXPECT_EQ(fade(), nullptr);
    EXPECT_TRUE(levelButtonOf(scene)->isEnabled());

    step(1.3s);
    EXPECT_EQ(fadeTarget(), "SpaView");
    step(1.6s);
    EXPECT_NE(screen<SpaView>(), nullptr);
}

TEST_F(ActivitySceneTest, KeyReleaseRightAfterTheLevelButtonKeepsTheFirstFade) {
    engine::Layer* scene = showActivity(2);
    tap(worldCentreOf(levelButtonOf(scene)));
    releaseKey();
    ASSERT_EQ(fadeTarget(), "LevelScreen");
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.0f);
}

// A scene entered through next keeps isSettingWork for its first 3 s; leaving it sooner by
// the level button must not hand the lock on to whatever activity comes next.
TEST_F(ActivitySceneTest, LeavingBeforeTheUnlockLeavesNoLockBehind) {
    enterTheSpaThroughNext();
    EXPECT_TRUE(isSettingWork);
    tapNode(levelButtonOf(activity()));
    step(1.1s);
    LevelScreen* levels = screen<LevelScreen>();
    ASSERT_NE(levels, nullptr);
    EXPECT_FALSE(isSettingWork);

    tap(worldCentreOf(levels->levelCards[1]));
    step(0.9s + 1.6s);
    ASSERT_NE(screen<SpaView>(), nullptr);
    releaseKey();
    EXPECT_EQ(fadeTarget(), "LevelScreen") << "the new spa takes keys at once";
}

TEST_F(ActivitySceneTest, LeavingDuringAShareLeavesNoLockBehind) {
    SettingPanel* toolbar = SettingPanel::of(showActivity(3));
    step(3.1s);
    toolbar->ActionOnSettingPanel(toolbar->panelButtons[4]);
    EXPECT_TRUE(isSettingWork);
    tapNode(levelButtonOf(activity()));
    step(1.1s);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
    EXPECT_FALSE(isSettingWork);
}

TEST_F(ActivitySceneTest, TheLockOfNextReachesTheNextActivityForItsFirstThreeSeconds) {
    enterTheSpaThroughNext();
    // Next was tapped 2.9 s ago and the spa was made 1.25 s after it.
    EXPECT_TRUE(isSettingWork);
    releaseKey();
    EXPECT_EQ(fade(), nullptr);
    step(1.4s);
    EXPECT_FALSE(isSettingWork);
}

} // namespace
} // namespace level_test
