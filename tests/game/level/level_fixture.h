#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activity/ActivityScene.h"
#include "activity/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Scene.h"
#include "game_harness/GameTest.h"
#include "game_harness/WithTestJvm.h"
#include "level/LevelScreen.h"
#include "navigation/LevelScenes.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/TransitionRoundFade.h"

namespace level_test {

using namespace std::chrono_literals;

// The game booted as the host boots it (the title screen runs), with the real JVM and the
// Java test host recording every host call; then the test puts up the screen it needs.
class LevelTest : public game_harness::WithTestJvm<game_harness::GameTest> {
  protected:
    void SetUp() override {
        WithTestJvm::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(launch());
        hostCalls();
        audio().clear();
    }

    // Replaces the running scene with `scene` (no transition) and steps one frame, so it runs.
    void show(engine::Scene* scene) {
        replaceSceneScaled(scene);
        stepFrames(1);
    }
    // The level-select screen, first showing `level`.
    LevelScreen* showLevelScreen(int level) {
        whichLevel = level;
        show(LevelScreen::scene());
        return screen<LevelScreen>();
    }

    // The activity of `level`, running (the level mapping's scene, without transition).
    engine::Layer* showActivity(int level) {
        whichLevel = level;
        show(levelScene(level));
        return activity();
    }
    // The screen layer of the running scene, or null.
    engine::Layer* activity() const {
        engine::Scene* scene = runningScene();
        return scene && scene->childCount() ? dynamic_cast<engine::Layer*>(scene->children().front().get())
                                            : nullptr;
    }
    // An activity's level button (tag 1001 in a menu of the scene's own), or null.
    // NOTE: the makeup strip's first category button has tag 1001 too, in a menu of the scene's
    // own made before the level button's; the activity scene's own pointer tells them apart.
    static engine::MenuImageItem* levelButtonOf(const engine::Layer* scene) {
        if (auto* activity = dynamic_cast<const ActivityScene*>(scene)) return activity->levelButton;
        for (const auto& child : scene->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
                if (auto* item = dynamic_cast<engine::MenuImageItem*>(menu->childByTag(1001))) return item;
        return nullptr;
    }

    // The round fade the director runs or is about to run, or null.
    TransitionRoundFade* fade() const {
        if (auto* pending = dynamic_cast<TransitionRoundFade*>(director().nextScene())) return pending;
        return dynamic_cast<TransitionRoundFade*>(runningScene());
    }
    // The screen of class `Screen` that the round fade leads to, or null.
    template <class Screen> Screen* fadingTo() const {
        TransitionRoundFade* transition = fade();
        if (!transition || !transition->inScene()) return nullptr;
        for (const auto& child : transition->inScene()->children())
            if (auto* found = dynamic_cast<Screen*>(child.get())) return found;
        return nullptr;
    }

    // The type of the screen the round fade leads to, or "" without one.
    std::string fadeTarget() const {
        TransitionRoundFade* transition = fade();
        if (!transition || !transition->inScene() || transition->inScene()->childCount() == 0) return "";
        return transition->inScene()->children().front()->typeName();
    }

    // A tap on the middle of `node`, then one frame.
    void tapNode(const engine::Node* node) {
        tap(worldCentreOf(node));
        stepFrames(1);
    }
};

} // namespace level_test
