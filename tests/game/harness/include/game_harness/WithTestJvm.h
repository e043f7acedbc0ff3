#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/Jni.h"
#include "test_jvm.h"

namespace game_harness {

// `Base` (harness::EngineTest, or GameTest for the booted game) with the process's real JVM
// handed to the host layer and the Java test host recording every host call. The record and
// the JVM's warnings start empty; the test fails if it leaves a Java exception pending or
// makes the JVM warn about JNI use.
//
// The executable links game_harness_jvm and exports its symbols (ENABLE_EXPORTS), so that the
// JVM binds the game's natives to it.
//
//     class TitleTest : public game_harness::WithTestJvm<game_harness::GameTest> { ... };
template <class Base> class WithTestJvm : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(host::testing::startTestJvm()) << "no JVM could be started for this test";
        useTestJvm();
        hostCalls();
        host::testing::takeJvmWarnings();
    }

    void TearDown() override {
        if (host::testing::startTestJvm()) {
            JNIEnv* env = host::testing::testEnv();
            EXPECT_FALSE(env->ExceptionCheck()) << "the test left a Java exception pending";
            host::Jni::clearException(env);
            EXPECT_EQ(host::testing::takeJvmWarnings(), std::vector<std::string>{})
                << "the JVM warned about JNI use";
        }
        Base::TearDown();
    }

    // Hands the test's JVM to the host layer (again, after a test took it away).
    static void useTestJvm() {
        JavaVM* vm = nullptr;
        host::testing::testEnv()->GetJavaVM(&vm);
        host::Jni::setJavaVM(vm);
    }

    // The host calls recorded since the last look, oldest first, as "name(arg1,arg2)".
    static std::vector<std::string> hostCalls() { return host::testing::takeHostCalls(); }
};

} // namespace game_harness
