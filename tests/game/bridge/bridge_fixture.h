#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/StoredSettings.h"
#include "game_harness/WithTestJvm.h"
#include "harness/EngineTest.h"
#include "host/Jni.h"
#include "host/StaticMethod.h"
#include "navigation/GameApplication.h"
#include "scratch_folder.h"
#include "shell/GameGlobals.h"

namespace bridge_test {

inline constexpr const char* kAndroidJNI = "com/quillory/frondel/jni/AndroidJNI";

// A fresh director on the virtual clock (made on this thread, so this is the main thread),
// the real JVM with the Java test host, the game's application object, globals as a fresh
// process has them, and stored settings in a scratch folder.
class BridgeTest : public game_harness::WithTestJvm<harness::EngineTest> {
  protected:
    void SetUp() override {
        WithTestJvm::SetUp();
        if (HasFatalFailure()) return;
        m_savedSearchPaths = engine::Files::searchPaths();
        engine::Files::setWritablePath(m_scratch.path());
        engine::StoredSettings::shared().restartForTesting();
        resetGameGlobals();
    }

    void TearDown() override {
        engine::Files::setSearchPaths(m_savedSearchPaths);
        engine::Files::setWritablePath("");
        engine::StoredSettings::shared().restartForTesting();
        resetGameGlobals();
        WithTestJvm::TearDown();
    }

    // Makes the JVM call the native `name` of the host's bridge class, through the test host's
    // invoke_ helper: false when the JVM could not bind it or the call threw.
    static bool callNative(const std::string& name) {
        return host::StaticMethod(kAndroidJNI, ("invoke_" + name).c_str(), "()V").call();
    }
    static bool callNative(const std::string& name, const std::string& text) {
        return host::StaticMethod(kAndroidJNI, ("invoke_" + name).c_str(), "(Ljava/lang/String;)V")
            .call({text});
    }

    // What a new process would read back: proves the value was flushed, not only set.
    static engine::StoredSettings& reloadedSettings() {
        engine::StoredSettings::shared().restartForTesting();
        return engine::StoredSettings::shared();
    }

    engine::testing::ScratchFolder m_scratch;

  private:
    GameApplication m_application;
    std::vector<std::string> m_savedSearchPaths;
};

// The same, as the desktop runs: no VM known to the host layer (even though one started).
class NoJvmBridgeTest : public BridgeTest {
  protected:
    void SetUp() override {
        BridgeTest::SetUp();
        host::Jni::setJavaVM(nullptr);
    }
};

} // namespace bridge_test
