/*
 * Exercises host::StaticMethod, which finds a static Java method by class path, name and signature
 * and calls it. Without a JVM, or when the look-up fails, calls give false or nullopt and log
 * nothing. Mismatched arguments or results and exceptions thrown by Java are logged. Most tests
 * call methods of the Probe class and compare the results; takeHostCalls tells which recorded
 * methods really ran on the Java side.
 */
#include "host/StaticMethod.h"

#include "host/Jni.h"
#include "test_jvm.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using host::StaticMethod;
using host::testing::takeHostCalls;
using Calls = std::vector<std::string>;

// JNI class paths use '/' between packages; the dotted form is one of the failing look-ups below.
constexpr const char* kProbe = "brimwell/testhost/Probe";

class StaticMethodWithoutJvm : public host::testing::NoJvmTest {};

// The plain call reports false, while the calls with a result give nullopt, so a skipped call
// cannot be mistaken for a real 0, false or empty text.
TEST_F(StaticMethodWithoutJvm, EveryCallIsSkippedSilently) {
    engine::LogCapture log;
    StaticMethod share("com/quillory/frondel/jni/AndroidJNI", "SaveImageAndroidJNI", "(Ljava/lang/String;)V");
    EXPECT_FALSE(share.found());
    EXPECT_FALSE(share.call({"Image_Save.png"}));
    EXPECT_EQ(StaticMethod(kProbe, "sum", "(II)I").callInt({1, 2}), std::nullopt);
    EXPECT_EQ(StaticMethod(kProbe, "invert", "(Z)Z").callBool({true}), std::nullopt);
    EXPECT_EQ(StaticMethod(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;").callString({"x"}),
              std::nullopt);
    EXPECT_TRUE(log.lines().empty());
}

class StaticMethodTest : public host::testing::JvmTest {};

// Each row breaks one part of the look-up: the class, the path form, the name, the signature, the
// static kind or the signature's syntax.
TEST_F(StaticMethodTest, FailedLookupsAreSilentAndLeaveNoException) {
    struct Case {
        const char* what;
        const char* classPath;
        const char* name;
        const char* signature;
    };
    const Case cases[] = {
        {"no such class", "org/frondel/cpp/NoActivity", "getInstance", "()Lorg/frondel/cpp/AppActivity;"},
        {"dotted class path", "org.frondel.cpp.AppActivity", "getInstance",
         "()Lorg/frondel/cpp/AppActivity;"},
        {"no such method", "org/frondel/cpp/AppActivity", "call_multilanguage", "(Ljava/lang/String;)V"},
        {"other signature", "org/frondel/cpp/AppActivity", "call_multilang", "(I)V"},
        {"instance method", "org/frondel/lib/AsyncExtractor", "getKeyValue", "()Ljava/lang/String;"},
        {"malformed signature", kProbe, "touch", "("},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        StaticMethod method(c.classPath, c.name, c.signature);
        EXPECT_FALSE(method.found()) << c.what;
        EXPECT_FALSE(method.call()) << c.what;
        // A failed JNI look-up raises a Java exception. Left pending, it would make the next
        // case's JNI calls invalid.
        EXPECT_FALSE(host::testing::testEnv()->ExceptionCheck()) << c.what;
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(takeHostCalls(), Calls{});
    // The environment is still usable afterwards.
    EXPECT_TRUE(StaticMethod(kProbe, "touch", "()V").call());
    EXPECT_EQ(takeHostCalls(), Calls{"touch()"});
}

// Covers text, int, bool and float arguments and the void, int, bool and text results. Only touch
// and describe appear in the recorded calls; sum and invert are checked by their results alone.
TEST_F(StaticMethodTest, CallsEveryResultKindWithEveryArgumentKind) {
    EXPECT_TRUE(StaticMethod(kProbe, "touch", "()V").call());
    EXPECT_EQ(StaticMethod(kProbe, "sum", "(II)I").callInt({20, 22}), 42);
    EXPECT_EQ(StaticMethod(kProbe, "sum", "(II)I").callInt({-7, 2}), -5);
    EXPECT_EQ(StaticMethod(kProbe, "invert", "(Z)Z").callBool({false}), true);
    EXPECT_EQ(StaticMethod(kProbe, "invert", "(Z)Z").callBool({true}), false);
    StaticMethod describe(kProbe, "describe", "(Ljava/lang/String;IZF)Ljava/lang/String;");
    EXPECT_EQ(describe.callString({"band", 89, true, 0.5f}), "band|89|true|0.5");
    EXPECT_EQ(describe.callString({std::string("path"), 0, false, -1.25f}), "path|0|false|-1.25");
    EXPECT_EQ(takeHostCalls(),
              (Calls{"touch()", "describe(band,89,true,0.5)", "describe(path,0,false,-1.25)"}));
}

// call() asks only whether the method ran, so it succeeds for an object result and even for a null
// one. callString() must give a text, so it turns null into nullopt, which stays distinct from an
// empty text.
TEST_F(StaticMethodTest, AnObjectResultIsDroppedAndANullTextIsNoText) {
    EXPECT_TRUE(
        StaticMethod("org/frondel/cpp/AppActivity", "getInstance", "()Lorg/frondel/cpp/AppActivity;").call());
    EXPECT_EQ(takeHostCalls(), Calls{"getInstance()"});
    EXPECT_EQ(StaticMethod(kProbe, "nothing", "()Ljava/lang/String;").callString(), std::nullopt);
    EXPECT_TRUE(StaticMethod(kProbe, "nothing", "()Ljava/lang/String;").call());
}

// codeUnits shows what Java received as UTF-16 units in hex, and fromCodeUnits builds a Java text
// from such units. Testing each direction alone catches errors that would cancel out in an echo.
TEST_F(StaticMethodTest, TextsReachJavaAsUtf16AndComeBackAsUtf8) {
    StaticMethod codeUnits(kProbe, "codeUnits", "(Ljava/lang/String;)Ljava/lang/String;");
    StaticMethod fromCodeUnits(kProbe, "fromCodeUnits", "(Ljava/lang/String;)Ljava/lang/String;");
    const char* text = "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";
    // Nine UTF-8 bytes become four units: one each for the first two characters and the surrogate
    // pair d83d de00 for the last.
    EXPECT_EQ(codeUnits.callString({text}), "00e9 65e5 d83d de00");
    EXPECT_EQ(codeUnits.callString({""}), "");
    // The byte FF cannot occur in UTF-8, so it arrives as the replacement character fffd and the
    // "a" before it is kept.
    EXPECT_EQ(codeUnits.callString({"a\xFF"}), "0061 fffd");
    EXPECT_EQ(StaticMethod(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;").callString({text}),
              text);
    // A high surrogate without its partner has no UTF-8 form, so it comes back as the replacement
    // character, the bytes EF BF BD.
    EXPECT_EQ(fromCodeUnits.callString({"0061 d83d"}), "a\xEF\xBF\xBD");
}

// The argument count and kinds must match the signature exactly: a text, a float or a bool is not
// converted to int. The five bad argument lists and the two wrong result kinds are logged with
// different messages, so they are counted apart.
TEST_F(StaticMethodTest, ArgumentsOrResultsTheSignatureDoesNotHaveAreRefused) {
    engine::LogCapture log;
    StaticMethod touch(kProbe, "touch", "()V");
    StaticMethod sum(kProbe, "sum", "(II)I");
    EXPECT_FALSE(touch.call({1}));
    EXPECT_EQ(sum.callInt({1}), std::nullopt);
    EXPECT_EQ(sum.callInt({"1", 2}), std::nullopt);
    EXPECT_EQ(sum.callInt({1.0f, 2}), std::nullopt);
    EXPECT_EQ(sum.callInt({true, 2}), std::nullopt);
    EXPECT_EQ(log.count("with arguments its signature does not take"), 5u);
    EXPECT_EQ(touch.callInt(), std::nullopt);
    EXPECT_EQ(sum.callString({1, 2}), std::nullopt);
    EXPECT_EQ(log.count("for a result it does not return"), 2u);
    // The empty list shows that touch was refused before reaching Java.
    EXPECT_EQ(takeHostCalls(), Calls{});
}

// The log line joins class, method and signature with the exception's own text. The exception must
// be gone afterwards, or later JNI calls on this thread would be invalid.
TEST_F(StaticMethodTest, AThrownExceptionIsClearedAndLoggedOnce) {
    engine::LogCapture log;
    EXPECT_FALSE(StaticMethod(kProbe, "fail", "()V").call());
    EXPECT_FALSE(host::testing::testEnv()->ExceptionCheck());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "host: brimwell/testhost/Probe.fail()V threw java.lang.IllegalStateException: probe failure");
}

// JNI does not allow a class look-up while an exception is pending, so the method counts as not
// found. The exception belongs to the caller and must survive.
TEST_F(StaticMethodTest, ALookupWithAnExceptionPendingIsSkippedAndLeavesIt) {
    JNIEnv* env = host::testing::testEnv();
    jclass type = env->FindClass("java/lang/IllegalStateException");
    env->ThrowNew(type, "pending");
    env->DeleteLocalRef(type);
    EXPECT_FALSE(StaticMethod(kProbe, "touch", "()V").found());
    // True means there was an exception to clear, which proves the look-up left it in place.
    EXPECT_TRUE(host::Jni::clearException(env));
    EXPECT_EQ(takeHostCalls(), Calls{});
}

TEST_F(StaticMethodTest, RepeatedCallsReleaseTheirLocalReferences) {
    // -Xcheck:jni warns once a frame holds more local references than it planned for (32),
    // which a lost class, text or result reference per call would reach quickly.
    StaticMethod echo(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
    // The loop covers a fresh look-up each time, a text argument with a text result, and a result
    // that call() drops.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(StaticMethod(kProbe, "touch", "()V").call());
        ASSERT_EQ(echo.callString({"x"}), "x");
        ASSERT_TRUE(echo.call({"y"}));
    }
    // Only touch is recorded, once per pass; echo leaves no entry.
    EXPECT_EQ(takeHostCalls().size(), 200u);
}

// Thread.activeCount serves as the probe: an attached native thread counts as a Java thread, so
// the number rises by one during the worker's calls.
TEST_F(StaticMethodTest, AnotherThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    StaticMethod count("java/lang/Thread", "activeCount", "()I");
    const std::optional<int> before = count.callInt();
    ASSERT_TRUE(before.has_value());
    std::optional<int> during;
    std::thread worker([&during] {
        EXPECT_TRUE(StaticMethod(kProbe, "touch", "()V").call());
        during = StaticMethod("java/lang/Thread", "activeCount", "()I").callInt();
    });
    // Joining first makes it safe to read `during` here and ensures the worker has ended before
    // the threads are counted again.
    worker.join();
    EXPECT_EQ(during, *before + 1);
    // Back at the starting count, so the worker did not stay attached after it ended.
    EXPECT_EQ(count.callInt(), before);
    EXPECT_EQ(takeHostCalls(), Calls{"touch()"});
}

} // namespace
