#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameApplication.h"
#include "GameGlobals.h"
#include "engine/Files.h"
#include "engine/StoredSettings.h"
#include "harness/EngineTest.h"
#include "host/Jni.h"
#include "host/StaticMethod.h"
#include "scratch_folder.h"
#include "test_jvm.h"

namespace bridge_test {

inline constexpr const char* kAndroidJNI = "com/quillory/frondel/jni/AndroidJNI";

// A fresh director on the virtual clock (made on this thread, so this is the main thread),
// the real JVM with the Java test host, the game's application object, globals as a fresh
// process has them, and stored settings in a scratch folder.
class BridgeTest : public harness::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(host::testing::startTestJvm()) << "no JVM could be started for this test";
        useTestJvm();
        m_savedSearchPaths = engine::Files::searchPaths();
        engine::Files::setWritablePath(m_scratch.path());
        engine::StoredSettings::shared().restartForTesting();
        resetGameGlobals();
        host::testing::takeHostCalls();
        host::testing::takeJvmWarnings();
    }

    void TearDown() override {
        JNIEnv* env = host::testing::testEnv();
        EXPECT_FALSE(env->ExceptionCheck()) << "the test left a Java exception pending";
        host::Jni::clearException(env);
        EXPECT_EQ(host::testing::takeJvmWarnings(), std::vector<std::string>{})
            << "the JVM warned about JNI use";
        engine::Files::setSearchPaths(m_savedSearchPaths);
        engine::Files::setWritablePath("");
        engine::StoredSettings::shared().restartForTesting();
        resetGameGlobals();
        EngineTest::TearDown();
    }

    // Hands the test's JVM to the host layer (again).
    static void useTestJvm() {
        JavaVM* vm = nullptr;
        host::testing::testEnv()->GetJavaVM(&vm);
        host::Jni::setJavaVM(vm);
    }

    static std::vector<std::string> hostCalls() { return host::testing::takeHostCalls(); }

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
