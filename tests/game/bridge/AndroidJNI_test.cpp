// The natives the host calls back, each invoked from Java so that the JVM itself binds the
// exported name.
#include <jni.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "engine/TextureCache.h"
#include "host/StaticMethod.h"
#include "shell/GameGlobals.h"

#ifndef BRIMWELL_CONFIGURED_OBB_KEY
#error "the test needs the key the build was configured with"
#endif

// The exported natives, for the calls without a JVM.
extern "C" {
// JNI finds a native by a name built from package, class and method, and extern "C" keeps that
// name unmangled. Such names carry no parameter types, so a declaration here that drifts from its
// definition still links; change both together.
void Java_com_quillory_frondel_jni_AndroidJNI_ScaleMyView(JNIEnv*, jobject, jstring);
void Java_com_quillory_frondel_jni_AndroidJNI_getMountFilePath(JNIEnv*, jobject, jstring);
// This native belongs to another Java class than the rest and is the only one here that returns a
// value.
jstring Java_org_frondel_lib_AsyncExtractor_getKeyValue(JNIEnv*, jobject);
void Java_com_quillory_frondel_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jobject);
void Java_com_quillory_frondel_jni_AndroidJNI_AdColonyVideoShown(JNIEnv*, jobject);
void Java_com_quillory_frondel_jni_AndroidJNI_saveShareCallback(JNIEnv*, jobject);
void Java_com_quillory_frondel_jni_AndroidJNI_chartBoostClosed(JNIEnv*, jobject);
void Java_com_quillory_frondel_jni_AndroidJNI_chartBoostFailed(JNIEnv*, jobject);
void Java_com_quillory_frondel_jni_AndroidJNI_interstialAdClosed(JNIEnv*, jobject);
}

namespace {

using bridge_test::BridgeTest;
using bridge_test::NoJvmBridgeTest;
using Calls = std::vector<std::string>;

// Calls a static Java method that takes no arguments and returns a String, and that method calls
// the native, so the answer crosses the JVM in both directions.
std::optional<std::string> askKeyThroughJava() {
    return host::StaticMethod("org/frondel/lib/AsyncExtractor", "invoke_getKeyValue", "()Ljava/lang/String;")
        .callString();
}

// Gives these tests a suite name of their own on top of the shared fixture. Two habits of its
// helpers matter below: hostCalls hands over the calls made since it was last asked, and
// logs().count matches a part of a line.
class HostCallbackTest : public BridgeTest {};

TEST_F(HostCallbackTest, AdBandBeforeAnySceneRemovesTheHostsTaskbarAndStoresNothing) {
    ASSERT_EQ(runningScene(), nullptr);
    ASSERT_TRUE(callNative("ScaleMyView", "89"));
    // The stored figure is the host's number plus one, so 89 gives 90.
    EXPECT_EQ(ScalePixels, 90.0f);
    EXPECT_EQ(hostCalls(), Calls{"taskbarRemoveCallback()"});
    EXPECT_EQ(logs().count("89 View Scale"), 1u);
    // Without a scene there is nothing to squeeze, so no ratio may reach the settings; the host is
    // told to remove its taskbar instead.
    EXPECT_FALSE(reloadedSettings().has("Scale_Ratio"));
}

TEST_F(HostCallbackTest, AdBandWithASceneRunningSqueezesItAndStoresTheSqueeze) {
    engine::Scene* scene = runScene(engine::Scene::create());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(callNative("ScaleMyView", "89"));
    EXPECT_EQ(ScalePixels, 90.0f);
    // The squeeze is ScalePixels as a hundredth: 90 gives 0.90. The anchor at the middle of the
    // top edge makes the scene shrink towards its top.
    EXPECT_EQ(scene->scaleY(), 0.90f);
    EXPECT_EQ(scene->anchorPoint(), engine::Point(0.5f, 1.0f));
    EXPECT_EQ(reloadedSettings().getFloat("Scale_Ratio", 0), 0.90f);
    EXPECT_EQ(hostCalls(), Calls{});
    EXPECT_EQ(logs().count("89 View Scale"), 1u);
}

// The figure is read as the C library's decimal conversion reads it, saturating where the
// text holds more than an int.
TEST_F(HostCallbackTest, AdBandFigureIsTheLeadingDecimalNumberOfTheText) {
    struct Case {
        const char* text;
        float scalePixels;
        const char* logLine;
    };
    // Every expected value is the number read plus one, so text without a leading number reads as
    // 0 and gives 1. "0x10" stops at the x, and in "- 5" the blank parts the sign from its digit.
    // The two limits are widened to double before the addition, because INT_MAX + 1 would overflow
    // an int.
    const Case cases[] = {
        {"abc", 1.0f, "0 View Scale"},
        {"", 1.0f, "0 View Scale"},
        {" \t\n-90", -89.0f, "-90 View Scale"},
        {"+12", 13.0f, "12 View Scale"},
        {"42px", 43.0f, "42 View Scale"},
        {"0x10", 1.0f, "0 View Scale"},
        {"- 5", 1.0f, "0 View Scale"},
        {"99999999999999999999999", float(double(INT_MAX) + 1), "2147483647 View Scale"},
        {"-99999999999999999999999", float(double(INT_MIN) + 1), "-2147483648 View Scale"},
    };
    for (const Case& c : cases) {
        // Needed for the count of one below: several cases log the same line, and "-90 View Scale"
        // also contains "0 View Scale".
        logs().clear();
        ASSERT_TRUE(callNative("ScaleMyView", c.text)) << c.text;
        EXPECT_EQ(ScalePixels, c.scalePixels) << "'" << c.text << "'";
        EXPECT_EQ(logs().count(c.logLine), 1u) << "'" << c.text << "'";
        EXPECT_EQ(hostCalls(), Calls{"taskbarRemoveCallback()"});
    }
}

TEST_F(HostCallbackTest, ExpansionFolderBecomesTheOnlySearchPath) {
    ASSERT_TRUE(callNative("getMountFilePath", "/data/obb"));
    EXPECT_EQ(engine::Files::searchPaths(), std::vector<std::string>{"/data/obb/TOVO/"});
    EXPECT_TRUE(reloadedSettings().getBool("isObbLoaded", false));
    ASSERT_EQ(logs().count("getMountFilePath"), 2u);
    // The count above matches only a part of a line, so the lines are collected to check their
    // full text and their order.
    std::vector<std::string> lines;
    for (const engine::LogLine& line : logs().lines())
        if (line.text.find("getMountFilePath") != std::string::npos) lines.push_back(line.text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"getMountFilePath  1: /data/obb", "getMountFilePath : /data/obb"}));
}

TEST_F(HostCallbackTest, ResourcesComeFromTheLatestExpansionFolder) {
    // Both folders hold a file of the same name with different content, so the text read back
    // tells which folder served it.
    m_scratch.write("first/TOVO/Title.png", "first");
    m_scratch.write("second/TOVO/Title.png", "second");
    ASSERT_TRUE(callNative("getMountFilePath", m_scratch / "first"));
    EXPECT_EQ(engine::Files::readText("Title.png"), "first");
    ASSERT_TRUE(callNative("getMountFilePath", m_scratch / "second"));
    EXPECT_EQ(engine::Files::searchPaths(), std::vector<std::string>{m_scratch / "second/TOVO/"});
    // A lookup remembered from the first folder would still answer "first" here.
    EXPECT_EQ(engine::Files::readText("Title.png"), "second");
}

TEST_F(HostCallbackTest, AnEmptyExpansionFolderIsRefusedAndTheSearchPathsStay) {
    // A known path is set first, so that an unchanged list can be told from a replaced one.
    // setSearchPaths adds the closing slash, which is why the expected path has one.
    engine::Files::setSearchPaths({m_scratch.path()});
    ASSERT_TRUE(callNative("getMountFilePath", ""));
    EXPECT_EQ(engine::Files::searchPaths(), std::vector<std::string>{m_scratch.path() + "/"});
    EXPECT_FALSE(reloadedSettings().has("isObbLoaded"));
    EXPECT_EQ(logs().count("getMountFilePath: the host named no folder"), 1u);
}

// The expansion data comes from outside: its pictures meet the texture cache's limits.
TEST_F(HostCallbackTest, PicturesOfTheExpansionFolderMeetTheTextureLimits) {
    // One more than the largest side allowed, 4097 pixels. The picture is a single row high, so it
    // breaks the limit on width while staying small in memory.
    const int tooWide = engine::TextureCache::kMaxSide + 1;
    // Writing an empty file first yields the full path and puts the file in place; savePng then
    // replaces its content.
    const std::string small = m_scratch.write("obb/TOVO/Small.png", "");
    const std::string wide = m_scratch.write("obb/TOVO/Wide.png", "");
    ASSERT_TRUE(engine::Image(4, 4).savePng(small, true));
    ASSERT_TRUE(engine::Image(tooWide, 1).savePng(wide, true));
    ASSERT_TRUE(callNative("getMountFilePath", m_scratch / "obb"));
    engine::TextureCache& cache = engine::Director::instance().textureCache();
    // Only the refusal of the wide picture may be logged after this, so the small one must load
    // without a word.
    logs().clear();
    EXPECT_NE(cache.addImage("Small.png"), nullptr);
    EXPECT_EQ(cache.addImage("Wide.png"), nullptr);
    ASSERT_EQ(logs().lines().size(), 1u);
    EXPECT_NE(logs().lines()[0].text.find("\"Wide.png\" cannot be used"), std::string::npos);
    EXPECT_NE(logs().lines()[0].text.find("at most 4096 a side"), std::string::npos);
}

TEST_F(HostCallbackTest, ExtractionKeyIsTheConfiguredOne) {
    const std::string configured = BRIMWELL_CONFIGURED_OBB_KEY;
    // An optional without a value equals no string, so a build without a key still has to answer
    // with an empty one.
    EXPECT_EQ(askKeyThroughJava(), configured);
    // The test fits both kinds of build: without a key the native must log that there is none, and
    // with one the key must be three characters long.
    if (configured.empty())
        EXPECT_EQ(logs().count("getKeyValue: this build has no extraction key"), 1u);
    else
        EXPECT_EQ(configured.size(), 3u);
}

TEST_F(HostCallbackTest, VideoAdAvailabilityShowsABoxAndIsStoredForTheHost) {
    // Set up before the first call so that both boxes are recorded, in the order in which they are
    // shown.
    engine::MessageBoxCapture boxes;
    ASSERT_TRUE(callNative("isAdColonyAdAvailable"));
    // The default passed is the opposite of the value expected, here and after the second call, so
    // a missing entry fails the check instead of passing for a stored one.
    EXPECT_TRUE(reloadedSettings().getBool("isAdColonyAdAvailable", false));
    ASSERT_TRUE(callNative("AdColonyVideoShown"));
    EXPECT_FALSE(reloadedSettings().getBool("isAdColonyAdAvailable", true));
    EXPECT_EQ(boxes.shown(), (std::vector<engine::MessageBoxShown>{
                                 {"AdColony ad Available", "AdColony ad Available"},
                                 {"AdColony Video Compelte", "AdColony Video Compelte"},
                             }));
    EXPECT_EQ(hostCalls(), Calls{});
}

TEST_F(HostCallbackTest, ClosingAndSharingCallbacksOnlyLog) {
    struct Case {
        const char* native;
        const char* logLine;
    };
    const Case cases[] = {
        {"saveShareCallback", "Sharing Done"},
        {"chartBoostClosed", "Chartboost Ad Is Closed From democlass"},
        {"interstialAdClosed", "Admob Interstial Ad Closed From democlass"},
    };
    // One capture spans all the cases, so the check after the loop covers each of the three
    // callbacks.
    engine::MessageBoxCapture boxes;
    for (const Case& c : cases) {
        logs().clear();
        ASSERT_TRUE(callNative(c.native)) << c.native;
        // Exactly one line is demanded before it is indexed; an empty log ends the test here
        // instead of reading past its end.
        ASSERT_EQ(logs().lines().size(), 1u) << c.native;
        EXPECT_EQ(logs().lines()[0].text, c.logLine);
        EXPECT_EQ(hostCalls(), Calls{}) << c.native;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(HostCallbackTest, FailedChartboostAdAsksForOneInterstitialInstead) {
    ASSERT_TRUE(callNative("chartBoostFailed"));
    EXPECT_EQ(logs().count("Chartboost Ad Is Failed From democlass"), 1u);
    EXPECT_EQ(hostCalls(), Calls{"showInterstitialAd()"});
}

// On a phone the host calls from its own threads: nothing happens there, and the next frame
// on the main thread carries the callback out.
TEST_F(HostCallbackTest, CallbacksFromAnotherThreadTakeEffectAtTheNextFrame) {
    engine::Scene* scene = runScene(engine::Scene::create());
    bool called = false;
    // The thread only notes whether the calls went through, and the checks wait until after join.
    // The join also makes the plain bool readable here without a lock.
    std::thread hostThread([&] {
        called = callNative("ScaleMyView", "89") && callNative("getMountFilePath", "/data/obb") &&
                 callNative("chartBoostFailed");
    });
    hostThread.join();
    ASSERT_TRUE(called);
    // All three calls wait and none has acted yet: ScalePixels is still at 100 and the scene
    // unsqueezed. In the tests that call from the main thread the effect is there as soon as
    // callNative returns.
    EXPECT_EQ(engine::MainThread::pendingCount(), 3u);
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_EQ(scene->scaleY(), 1.0f);
    EXPECT_NE(engine::Files::searchPaths(), std::vector<std::string>{"/data/obb/TOVO/"});
    EXPECT_EQ(hostCalls(), Calls{});

    // A single frame must carry out everything that waits, not just one callback.
    stepFrames(1);
    EXPECT_EQ(engine::MainThread::pendingCount(), 0u);
    EXPECT_EQ(ScalePixels, 90.0f);
    EXPECT_EQ(scene->scaleY(), 0.90f);
    EXPECT_EQ(engine::Files::searchPaths(), std::vector<std::string>{"/data/obb/TOVO/"});
    EXPECT_EQ(hostCalls(), Calls{"showInterstitialAd()"});
}

// A phone in the background runs no frames while the host keeps calling: what waits is
// bounded, the latest ad band and folder stand for the older ones, and what is dropped is said.
TEST_F(HostCallbackTest, CallbacksWaitingForAFrameAreBounded) {
    engine::Scene* scene = runScene(engine::Scene::create());
    // Has to exceed the places left in the queue, 62, or nothing would be dropped.
    constexpr int kEvents = 100;
    bool called = true;
    std::thread hostThread([&] {
        // Calls of this kind replace one another while they wait: "49" pushes out "9" and "89"
        // pushes out "49", which makes two log lines and leaves one call waiting. The folders
        // behave the same way.
        for (const char* figure : {"9", "49", "89"})
            called = called && callNative("ScaleMyView", figure);
        for (const char* folder : {"/data/obb1", "/data/obb2", "/data/obb3"})
            called = called && callNative("getMountFilePath", folder);
        for (int i = 0; i < kEvents; ++i)
            called = called && callNative("chartBoostClosed");
    });
    hostThread.join();
    ASSERT_TRUE(called);
    const std::size_t waiting = engine::MainThread::kMaxPending;
    EXPECT_EQ(engine::MainThread::pendingCount(), waiting);
    EXPECT_EQ(logs().count("ScaleMyView: the call still waiting for a frame is dropped for this newer one"),
              2u);
    EXPECT_EQ(
        logs().count("getMountFilePath: the call still waiting for a frame is dropped for this newer one"),
        2u);
    // The latest ad band and the latest folder hold two of the 64 places, so 62 events fit and 38
    // of the 100 are dropped. The log text below spells out 64, so it has to change along with
    // kMaxPending.
    const std::size_t events = waiting - 2;
    EXPECT_EQ(logs().count("chartBoostClosed: dropped: 64 host callbacks already wait for a frame"),
              kEvents - events);

    // Clears the messages about dropped calls, so the counts below cover only what the frame
    // itself carried out.
    logs().clear();
    stepFrames(1);
    EXPECT_EQ(engine::MainThread::pendingCount(), 0u);
    EXPECT_EQ(ScalePixels, 90.0f);
    EXPECT_EQ(scene->scaleY(), 0.90f);
    // One line in all proves that the two older figures were never applied, not merely overwritten
    // by the last.
    EXPECT_EQ(logs().count("View Scale"), 1u);
    EXPECT_EQ(engine::Files::searchPaths(), std::vector<std::string>{"/data/obb3/TOVO/"});
    EXPECT_EQ(logs().count("getMountFilePath : /data/obb3"), 1u);
    EXPECT_EQ(logs().count("Chartboost Ad Is Closed From democlass"), events);
}

TEST_F(HostCallbackTest, AFolderTooLongOrHoldingANulIsRefused) {
    struct Case {
        const char* what;
        std::string folder;
        bool taken;
    };
    const std::string accented = "\xc3\xa9"; // two bytes in UTF-8, one unit in Java
    auto repeat = [](const std::string& text, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // The limit is 4096 bytes of UTF-8, whatever the number of characters. One slash, 2047
    // accented letters and an "a" make 1 + 4094 + 1 = 4096 bytes and pass; a slash and 2049 such
    // letters make 4099 and fail, though that is only 2050 characters. The last case passes its
    // length of 20 explicitly, since the string would otherwise end at the NUL and become an
    // ordinary folder of 9 characters.
    const Case cases[] = {
        {"4096 bytes", "/" + std::string(4095, 'a'), true},
        {"4097 bytes", "/" + std::string(4096, 'a'), false},
        {"10 M characters", "/" + std::string(10'000'000, 'a'), false},
        {"2048 characters of 2 bytes", "/" + repeat(accented, 2047) + "a", true},
        {"2049 characters of 2 bytes", "/" + repeat(accented, 2049), false},
        {"a NUL inside", std::string("/data/obb\0/elsewhere", 20), false},
    };
    for (const Case& c : cases) {
        // Puts the short label into failure messages, so a case can be told apart without its
        // folder, which may be millions of characters long.
        SCOPED_TRACE(c.what);
        // Each case starts from the same known path, so a refused folder can be seen to leave it
        // alone and an accepted one to replace it.
        engine::Files::setSearchPaths({m_scratch.path()});
        logs().clear();
        ASSERT_TRUE(callNative("getMountFilePath", c.folder));
        if (c.taken) {
            EXPECT_EQ(engine::Files::searchPaths(), std::vector<std::string>{c.folder + "/TOVO/"});
            EXPECT_TRUE(reloadedSettings().getBool("isObbLoaded", false));
        } else {
            EXPECT_EQ(engine::Files::searchPaths(), std::vector<std::string>{m_scratch.path() + "/"});
            EXPECT_FALSE(reloadedSettings().has("isObbLoaded"));
            ASSERT_EQ(logs().lines().size(), 1u);
            EXPECT_NE(logs().lines()[0].text.find("getMountFilePath: the host named a folder"),
                      std::string::npos);
            EXPECT_NE(logs().lines()[0].text.find("; refused"), std::string::npos);
        }
        engine::StoredSettings& settings = reloadedSettings();
        // An accepted case leaves this flag stored, and the next refused case expects it to be
        // absent. The flush is there so that the removal reaches the stored settings, which are
        // read again in the next round.
        settings.remove("isObbLoaded");
        settings.flush();
    }
}

// Keeps the tests that run without a JVM in a suite of their own; they call the exported functions
// directly, since there is no Java side to call from.
class HostCallbackWithoutJvm : public NoJvmBridgeTest {};

// The desktop has no VM: a callback reaching the library anyway (no host to answer) must
// not crash, and what it does without the host still happens.
TEST_F(HostCallbackWithoutJvm, CallbacksRunWithoutAHostAndSkipTheirHostCalls) {
    engine::MessageBoxCapture boxes;
    Java_com_quillory_frondel_jni_AndroidJNI_ScaleMyView(nullptr, nullptr, nullptr);
    // A null text counts as no number, so it is read as 0 and gives 1, the same as an empty text.
    EXPECT_EQ(ScalePixels, 1.0f);
    EXPECT_EQ(logs().count("0 View Scale"), 1u);
    // A null folder has to be refused like an empty one, so the paths from before the call must
    // still be in place.
    const std::vector<std::string> searchPaths = engine::Files::searchPaths();
    Java_com_quillory_frondel_jni_AndroidJNI_getMountFilePath(nullptr, nullptr, nullptr);
    EXPECT_EQ(engine::Files::searchPaths(), searchPaths);
    // Without a JNI environment no Java string can be made, so the answer is null.
    EXPECT_EQ(Java_org_frondel_lib_AsyncExtractor_getKeyValue(nullptr, nullptr), nullptr);
    Java_com_quillory_frondel_jni_AndroidJNI_isAdColonyAdAvailable(nullptr, nullptr);
    Java_com_quillory_frondel_jni_AndroidJNI_AdColonyVideoShown(nullptr, nullptr);
    Java_com_quillory_frondel_jni_AndroidJNI_saveShareCallback(nullptr, nullptr);
    Java_com_quillory_frondel_jni_AndroidJNI_chartBoostClosed(nullptr, nullptr);
    Java_com_quillory_frondel_jni_AndroidJNI_chartBoostFailed(nullptr, nullptr);
    Java_com_quillory_frondel_jni_AndroidJNI_interstialAdClosed(nullptr, nullptr);
    // The two video ad callbacks each show a box, and the other callbacks none.
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(logs().count("Chartboost Ad Is Failed From democlass"), 1u);
    // The JVM is brought in only now, so that the host can be asked what it received. The empty
    // list shows that the failed ad's request was skipped, not kept for a host that turns up
    // later.
    useTestJvm();
    EXPECT_EQ(hostCalls(), Calls{});
}

} // namespace
