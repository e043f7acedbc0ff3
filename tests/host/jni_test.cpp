/*
 * Checks the Jni helpers first with no JVM, where they must answer null, false or empty, and then
 * with the test JVM. The second half covers the environment of the starting thread, text
 * conversion both ways, and how the JVM binds native methods to functions exported by this
 * executable. The exported function below must keep its exact name, since the JVM looks it up by
 * that name.
 */
#include "host/Jni.h"

#include "host/StaticMethod.h"
#include "test_jvm.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

// The one native this executable exports: the JVM binds Probe.twiceNative to it by name.
extern "C" JNIEXPORT jint JNICALL Java_brimwell_testhost_Probe_twiceNative(JNIEnv*, jclass, jint value) {
    return 2 * value;
}

namespace {

using host::Jni;
using host::StaticMethod;

class JniWithoutJvm : public host::testing::NoJvmTest {};

TEST_F(JniWithoutJvm, AnswersNullAndEmpty) {
    EXPECT_FALSE(Jni::hasJavaVM());
    EXPECT_EQ(Jni::env(), nullptr);
    EXPECT_EQ(Jni::newString(nullptr, "x"), nullptr);
    EXPECT_EQ(Jni::toString(nullptr, nullptr), "");
    EXPECT_FALSE(Jni::clearException(nullptr));
    host::JavaString text(nullptr, "x");
    EXPECT_EQ(text.get(), nullptr);
}

TEST_F(JniWithoutJvm, OnLoadTakesTheVmAndAsksForJni16) {
    JavaVM vm{}; // never called: only stored and read back
    EXPECT_EQ(Jni::onLoad(&vm), JNI_VERSION_1_6);
    EXPECT_EQ(Jni::javaVM(), &vm);
    // The stored pointer refers to a local variable, so it is cleared before the test returns.
    Jni::setJavaVM(nullptr);
    EXPECT_FALSE(Jni::hasJavaVM());
}

class JniTest : public host::testing::JvmTest {};

TEST_F(JniTest, TheStartingThreadGetsItsOwnEnvironment) {
    EXPECT_TRUE(Jni::hasJavaVM());
    EXPECT_EQ(Jni::env(), host::testing::testEnv());
}

TEST_F(JniTest, TextsRoundTripThroughTheVm) {
    JNIEnv* env = Jni::env();
    // The last text holds characters of 2, 3 and 4 UTF-8 bytes; the 4-byte one needs two UTF-16
    // units in Java.
    for (const char* utf8 : {"", "Image_Save.png", "/data/obb", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"}) {
        jstring text = Jni::newString(env, utf8);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Jni::toString(env, text), utf8);
        env->DeleteLocalRef(text);
    }
    host::JavaString made(env, "19");
    EXPECT_EQ(Jni::toString(env, made.get()), "19");
    EXPECT_EQ(Jni::toString(env, nullptr), "");
}

// The exported function doubles its argument, so 21 comes back as 42 when the binding works.
TEST_F(JniTest, TheVmBindsANativeToTheFunctionTheExecutableExports) {
    EXPECT_EQ(StaticMethod("brimwell/testhost/Probe", "invoke_twiceNative", "(I)I").callInt({21}), 42);
}

// The JVM looks for a native's function when it is first called, so the missing one shows up as a
// Java exception from the call. The call returns false and the error is logged once.
TEST_F(JniTest, ANativeNobodyExportsFailsToBindAndTheCallReportsIt) {
    engine::LogCapture log;
    EXPECT_FALSE(StaticMethod("brimwell/testhost/Probe", "invoke_unexportedNative", "()V").call());
    EXPECT_EQ(log.count("java.lang.UnsatisfiedLinkError"), 1u);
}

} // namespace
