#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activity/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game_harness/GameTest.h"
#include "game_harness/WithTestJvm.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "wardrobe/DressupView.h"
#include "wardrobe/MakeUpView.h"

namespace wardrobe_test {

using namespace std::chrono_literals;

// The game booted as the host boots it, with the real JVM and the Java test host recording
// every host call; a test then opens level 3 or 4 (optionally with layout lists of its own,
// added before the boot) and waits out the toolbar's 3 s lock where it needs taps.
class WardrobeTest : public game_harness::WithTestJvm<game_harness::GameTest> {
  protected:
    void SetUp() override {
        WithTestJvm::SetUp();
        if (HasFatalFailure()) return;
        engine::Random::scriptLrand48({1});
        engine::Random::scriptArc4random({0});
    }

    void boot() {
        if (m_booted) return;
        ASSERT_TRUE(launch());
        m_booted = true;
        hostCalls();
    }

    template <class Scene> Scene* open(int level) {
        boot();
        whichLevel = level;
        replaceSceneScaled(Scene::scene());
        stepFrames(1);
        audio().clear();
        logs().clear();
        return screen<Scene>();
    }
    // The makeup or dress-up scene, running and past its 3 s lock.
    MakeUpView* makeup() {
        MakeUpView* scene = open<MakeUpView>(3);
        step(3.1s);
        audio().clear();
        return scene;
    }
    DressupView* dressup() {
        DressupView* scene = open<DressupView>(4);
        step(3.1s);
        audio().clear();
        return scene;
    }

    // A tap on the middle of `node`, then one frame.
    void tapNode(const engine::Node* node) {
        tap(worldCentreOf(node));
        stepFrames(1);
    }
    // A tap after the 0.5 s tap lock has passed.
    void tapNodeLater(const engine::Node* node) {
        step(0.55s);
        tapNode(node);
    }

    // How many nodes of the running scene satisfy `predicate`.
    int countNodes(const std::function<bool(const engine::Node&)>& predicate) const {
        return int(harness::findAll(runningScene(), predicate).size());
    }
    int particlesOf(const std::string& file) const {
        return countNodes([&](const engine::Node& node) {
            auto* particle = dynamic_cast<const engine::ParticleSystem*>(&node);
            return particle && particle->descriptionFile() == file;
        });
    }
    int played(const std::string& file) const {
        int count = 0;
        for (const std::string& effect : effectsPlayed())
            count += effect == file;
        return count;
    }

    // Thumbnails shown on the column's current page (scaled up, their menu opaque).
    static std::vector<int> shownThumbs(const ItemColumn& column) {
        std::vector<int> tags;
        for (engine::MenuImageItem* thumb : column.thumbItems)
            if (thumb->scaleX() > 0.5f && thumb->parent()->opacity() == 255) tags.push_back(thumb->tag());
        return tags;
    }

  private:
    bool m_booted = false;
};

// The makeup scene running and past its lock, as the strip and column suites start.
class MakeupSceneTest : public WardrobeTest {
  protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        if (HasFatalFailure()) return;
        scene = makeup();
        ASSERT_NE(scene, nullptr);
    }
    MakeUpView* scene = nullptr;
};

} // namespace wardrobe_test
