/*
 * Passes the game's requests on to the host app, mostly as calls of Java static methods whose
 * results are not used. The full-screen ad goes through the application object instead, and the
 * small-ad flag is left in the stored settings. The ad squeeze works on the running scene itself,
 * then stores its ratio.
 */
#include "bridge/demoClass.h"

#include <string>

#include "bridge/FullScreenAdRequester.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "host/StaticMethod.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"

using namespace std::chrono_literals;

namespace {
// JNI wants class names with slashes; these and the signatures below must match the Java side
// exactly, or the lookup finds no method.
constexpr const char* kAppActivity = "org/frondel/cpp/AppActivity";
constexpr const char* kShareBridge = "com/quillory/frondel/jni/AndroidJNI";
} // namespace

void demoClass::getInstance() {
    host::StaticMethod(kAppActivity, "getInstance", "()Lorg/frondel/cpp/AppActivity;").call();
}

void demoClass::My_LanguageCodeIs(int code) {
    host::StaticMethod(kAppActivity, "call_multilang", "(Ljava/lang/String;)V").call({std::to_string(code)});
}

void demoClass::ShowFullScreenAd() {
    // The cast also gives null when the application object lacks this interface, so the request is
    // then dropped.
    if (auto* application = dynamic_cast<FullScreenAdRequester*>(engine::Application::instance()))
        application->requestFullScreenAd();
}

void demoClass::Open_Share_Sheet() {
    // Only the bare file name is passed, not a path.
    host::StaticMethod(kShareBridge, "SaveImageAndroidJNI", "(Ljava/lang/String;)V").call({kSavedPicture});
}

void demoClass::Small_Ad_Succesfully_Loaded(bool loaded) {
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    settings.setBool("isSmallAdLoaded", loaded);
    settings.flush();
}

void demoClass::ScaleMyView_Global() {
    engine::Scene* running = engine::Director::instance().runningScene();
    if (!running) return;
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    float scale = 0;
    if (settings.getBool("Ad_Gravity_Bottom", kDefaultAdGravityBottom)) {
        // With the ad at the bottom the scene is pinned by its top edge, so shrinking it frees the
        // strip below. A figure of 90 gives a scale of 0.9.
        running->setAnchorPoint(engine::Point(0.5f, 1.0f));
        scale = ScalePixels / 100;
    } else {
        // NOTE: positive only for a negative figure from the host (a band at the top): -89
        // gives 0.90. The quotient is single precision, the difference double (intended).
        running->setAnchorPoint(engine::Point(0.5f, 0.0f));
        scale = float(0.01 - double(ScalePixels / 100));
    }
    engine::log("Scale : %f", double(scale));
    // A repeated call with the same figure stops here, without a new action or a write to the
    // settings.
    if (running->scaleY() == scale) return;
    running->setScaleY(scale);
    running->runAction(engine::ScaleTo::create(0.5s, 1.0f, scale));
    settings.setFloat("Scale_Ratio", scale);
    settings.flush();
}
