#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "game_harness/GameTest.h"
#include "game_harness/WithTestJvm.h"
#include "language/LanguageSelection.h"
#include "scratch_folder.h"
#include "shell/GameGlobals.h"
#include "title/MainScreen.h"

namespace title_test {

// The game booted as the host boots it, with the real JVM and the Java test host recording
// every host call. After SetUp the title screen is running and the boot's host calls and
// sounds are forgotten.
class TitleTest : public game_harness::WithTestJvm<game_harness::GameTest> {
  protected:
    void SetUp() override {
        WithTestJvm::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(launch());
        forgetBoot();
    }

    // What a new process does: globals back to their load values, then the launch, which
    // reads the stored settings afresh.
    void relaunch() {
        app::shutdownGame();
        resetGameGlobals();
        ASSERT_TRUE(launch());
        forgetBoot();
    }

    void forgetBoot() {
        hostCalls();
        audio().clear();
    }

    // The title screen in the running scene, or null.
    MainScreen* title() const { return findScreen<MainScreen>(); }
    LanguageSelection* popup() const {
        MainScreen* main = title();
        return main ? dynamic_cast<LanguageSelection*>(main->childByTag(MainScreen::kLanguagePopupTag))
                    : nullptr;
    }

    // A tap and one frame, so that what it started is under way.
    void tapAndStep(engine::Point point) {
        tap(point);
        stepFrames(1);
    }
    // Taps the middle of a node's box in the title screen's space.
    void tapNode(const engine::Node* node) { tapAndStep(centreOf(node)); }
    static engine::Point centreOf(const engine::Node* node) {
        engine::Rect box = node->boundingBox();
        return {box.midX(), box.midY()};
    }

    // Puts silent stand-ins for the title screen's sounds in front of the search paths, so
    // that they play (and get effect ids) instead of being reported missing.
    void provideSounds() {
        for (const char* sound :
             {"main screen.mp3", "BRIMWELL .mp3", "Other button.mp3", "particleSound.mp3"})
            m_scratch.write(std::string("sounds/") + sound, "");
        engine::Files::addSearchPath(m_scratch / "sounds", true);
    }

    engine::testing::ScratchFolder m_scratch;
};

} // namespace title_test
