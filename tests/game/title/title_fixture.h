#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameGlobals.h"
#include "LanguageSelection.h"
#include "MainScreen.h"
#include "app/GameHost.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "game_harness/GameTest.h"
#include "host/Jni.h"
#include "scratch_folder.h"
#include "test_jvm.h"

namespace title_test {

// The game booted as the host boots it, with the real JVM and the Java test host recording
// every host call. After SetUp the title screen is running and the boot's host calls and
// sounds are forgotten.
class TitleTest : public game_harness::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(host::testing::startTestJvm()) << "no JVM could be started for this test";
        JavaVM* vm = nullptr;
        host::testing::testEnv()->GetJavaVM(&vm);
        host::Jni::setJavaVM(vm);
        ASSERT_TRUE(launch());
        forgetBoot();
    }

    void TearDown() override {
        JNIEnv* env = host::testing::testEnv();
        EXPECT_FALSE(env->ExceptionCheck()) << "the test left a Java exception pending";
        host::Jni::clearException(env);
        EXPECT_EQ(host::testing::takeJvmWarnings(), std::vector<std::string>{})
            << "the JVM warned about JNI use";
        GameTest::TearDown();
    }

    // What a new process does: globals back to their load values, then the launch, which
    // reads the stored settings afresh.
    void relaunch() {
        app::shutdownGame();
        resetGameGlobals();
        ASSERT_TRUE(launch());
        forgetBoot();
    }

    // The sound files played as effects since the last clear, in order.
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : audio().calls())
            if (call.kind == engine::AudioCall::Kind::PlayEffect) files.push_back(call.file);
        return files;
    }
    static std::vector<std::string> hostCalls() { return host::testing::takeHostCalls(); }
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
    // The world point at the middle of a node (for menu items inside moved menus).
    static engine::Point worldCentreOf(const engine::Node* node) {
        engine::Size size = node->contentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // Puts silent stand-ins for the title screen's sounds in front of the search paths, so
    // that they play (and get effect ids) instead of being reported missing.
    void provideSounds() {
        for (const char* sound :
             {"main screen.mp3", "BRIMWELL .mp3", "Other button.mp3", "particleSound.mp3"})
            m_scratch.write(std::string("sounds/") + sound, "");
        engine::Files::addSearchPath(m_scratch / "sounds", true);
    }

    // What a new process would read back: proves a value was flushed, not only set.
    static engine::StoredSettings& reloadedSettings() {
        engine::StoredSettings::shared().restartForTesting();
        return engine::StoredSettings::shared();
    }

    engine::testing::ScratchFolder m_scratch;
};

} // namespace title_test
