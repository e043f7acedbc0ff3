/*
 * Calls each demoClass entry point and compares what the Java test host recorded, method name and
 * argument, with the exact text expected. Reading hostCalls() also has to empty the record, since
 * several tests read it repeatedly and expect only the newest call. Small-ad state takes another
 * path: it goes into the stored settings and is read back after a reload. The last fixture runs
 * the same calls with no VM known to the host layer, where they must do nothing, while the stored
 * setting still works.
 */
#include "bridge/demoClass.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "engine/StoredSettings.h"
#include "host/StaticMethod.h"
#include "navigation/GameApplication.h"

namespace {

using bridge_test::BridgeTest;
using bridge_test::NoJvmBridgeTest;
using Calls = std::vector<std::string>;

class DemoClassTest : public BridgeTest {};

TEST_F(DemoClassTest, LanguageReachesTheHostAsDecimalText) {
    for (int code : {19, 13, 0, 54}) {
        demoClass::My_LanguageCodeIs(code);
        EXPECT_EQ(hostCalls(), Calls{"call_multilang(" + std::to_string(code) + ")"});
    }
}

TEST_F(DemoClassTest, ShareHandsTheSavedPictureToTheHost) {
    demoClass::Open_Share_Sheet();
    EXPECT_EQ(hostCalls(), Calls{"SaveImageAndroidJNI(Image_Save.png)"});
}

TEST_F(DemoClassTest, FullScreenAdIsAskedOfTheHostThroughTheApplicationObject) {
    demoClass::ShowFullScreenAd();
    EXPECT_EQ(hostCalls(), Calls{"showInterstitialAd()"});
    // The application object must end in the same single host call as demoClass does; the list
    // holds one entry again because the read above used up the first.
    GameApplication::instance()->requestFullScreenAd();
    EXPECT_EQ(hostCalls(), Calls{"showInterstitialAd()"});
}

TEST_F(DemoClassTest, InstanceIsAskedOfTheHostAndDropped) {
    demoClass::getInstance();
    EXPECT_EQ(hostCalls(), Calls{"getInstance()"});
}

TEST_F(DemoClassTest, SmallAdStateIsStoredForTheHost) {
    for (bool loaded : {true, false}) {
        demoClass::Small_Ad_Succesfully_Loaded(loaded);
        engine::StoredSettings& stored = reloadedSettings();
        EXPECT_TRUE(stored.has("isSmallAdLoaded"));
        // The fallback is the opposite of the expected value, so a missing or unreadable entry
        // fails instead of passing by default.
        EXPECT_EQ(stored.getBool("isSmallAdLoaded", !loaded), loaded);
    }
    EXPECT_EQ(hostCalls(), Calls{});
}

// The calls above pass only because the JVM found each method under the exact class path,
// name and signature: one that is off in any part is refused and the host hears nothing.
TEST_F(DemoClassTest, AHostMethodOffInAnyPartIsRefusedAndSkipped) {
    struct Lookup {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    const Lookup wrong[] = {
        {"org/frondel/cpp/AppActivity", "call_multiLang", "(Ljava/lang/String;)V"},
        {"org/frondel/cpp/AppActivity", "call_multilang", "(I)V"},
        {"org/frondel/cpp/Appactivity", "call_multilang", "(Ljava/lang/String;)V"},
        {"org/frondel/cpp/AppActivity", "getInstance", "()Ljava/lang/Object;"},
        {"org/frondel/lib/FrondelActivityOld", "showInterstitialAD", "()V"},
        {"com/quillory/frondel/jni/AndroidJNI", "SaveImageAndroidJNI", "()V"},
        {"com/quillory/frondel/jni/AndroidJNI", "taskbarRemoveCallBack", "()V"},
    };
    for (const Lookup& lookup : wrong) {
        host::StaticMethod method(lookup.classPath, lookup.name, lookup.signature);
        EXPECT_FALSE(method.found()) << lookup.classPath << "." << lookup.name << lookup.signature;
        // Calling after a failed lookup must return false with or without an argument, whatever
        // the signature asked for.
        EXPECT_FALSE(method.call({"19"}));
        EXPECT_FALSE(method.call());
    }
    EXPECT_EQ(hostCalls(), Calls{});
}

class DemoClassWithoutJvm : public NoJvmBridgeTest {};

TEST_F(DemoClassWithoutJvm, EveryHostCallIsSkippedSilently) {
    const std::vector<std::function<void()>> calls = {
        [] { demoClass::getInstance(); },
        [] { demoClass::My_LanguageCodeIs(19); },
        [] { demoClass::ShowFullScreenAd(); },
        [] { demoClass::Open_Share_Sheet(); },
        [] { GameApplication::instance()->requestFullScreenAd(); },
    };
    // Drops what set-up logged, so the zero lines expected below concern only these calls.
    logs().clear();
    for (const auto& call : calls)
        call();
    EXPECT_EQ(logs().lines().size(), 0u);
    // Attaches the VM again before the host's record is read; an empty list then shows that none
    // of the calls got through.
    useTestJvm();
    EXPECT_EQ(hostCalls(), Calls{});
}

TEST_F(DemoClassWithoutJvm, SmallAdStateIsStoredAllTheSame) {
    demoClass::Small_Ad_Succesfully_Loaded(true);
    EXPECT_TRUE(reloadedSettings().getBool("isSmallAdLoaded", false));
}

} // namespace
