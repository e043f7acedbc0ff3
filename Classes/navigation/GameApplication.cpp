/*
 * Starts the game and takes it in and out of the background. launch installs the screen makers,
 * settles the language and the device globals, and loads the layout tables before it builds the
 * title scene, so the shared state is set when the first screen appears. enterBackground silences
 * the sound without touching the music and effects switches, which returnToForeground then reads
 * to decide what becomes audible again.
 */
#include "navigation/GameApplication.h"

#include "bridge/LanguageTable.h"
#include "bridge/demoClass.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/StoredSettings.h"
#include "host/DeviceLanguage.h"
#include "host/StaticMethod.h"
#include "level/LevelScreen.h"
#include "navigation/LevelScenes.h"
#include "readers/HairSalonViewConfig.h"
#include "readers/SpaViewConfig.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/ScreenWays.h"
#include "title/MainScreen.h"
#include "title/SkeletonCache.h"

namespace {

constexpr float kTallLayoutOffset = 44;

void flushSettings() {
    engine::StoredSettings::shared().flush();
}

// The flag and the id are the pair the language popup stores. After a tap on its button 1 (French)
// the next launch reads 19 here. Without the flag the device's language is used and not stored, so
// it is looked up afresh at each launch.
void settleLanguage(GameApplication& application) {
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    if (settings.getBool("IsLocalAppLanguage", false))
        LanguageID = settings.getInt("MyMultiLanguageID", 0);
    else
        LanguageID = application.getCurrentLanguageID();
    demoClass::My_LanguageCodeIs(LanguageID);
}

// Only exact pixel sizes match, in either orientation: 750 x 1334 and 1334 x 750 do, 1080 x 1920
// does not.
bool isLargePhoneFrame(float width, float height) {
    auto is = [&](float w, float h) { return width == w && height == h; };
    return is(1242, 2208) || is(750, 1334) || is(2208, 1242) || is(1334, 750);
}

// These values are written at every launch, so whatever an earlier run left under the three keys
// is replaced.
void storeAdBandDefaults() {
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    settings.setFloat("AdScaleRatio", kDefaultScaleRatio);
    flushSettings();
    settings.setFloat("Scale_Ratio", kDefaultScaleRatio);
    flushSettings();
    settings.setBool("Ad_Gravity_Bottom", kDefaultAdGravityBottom);
    flushSettings();
}

// Each dress-up and make-up table is initialized before its choices are cleared, because
// clearItemChoices is handed the function that reports the table's totals. The assertions stop the
// build if a table could hold more categories than the choice arrays have slots.
void loadLayoutTables() {
    static_assert(gameConfigDressup2::kMaxCategories <= kItemChoiceSlots);
    static_assert(gameConfigMakeup::kMaxCategories <= kItemChoiceSlots);
    gameConfigDressup2::Initialize();
    clearItemChoices(DressupIteamDefault, &gameConfigDressup2::getTotalObjectOfMainPanel);
    gameConfigMakeup::Initialize();
    clearItemChoices(MakeupIteamDefault, &gameConfigMakeup::getTotalObjectOfMainPanel);
    SpaViewConfig::Initialize();
    HairSalonViewConfig::Initialize();
}

void installScreenMakers() {
    // The screens are handed over as function pointers, so the code that switches between them
    // need not include their classes. This has to happen before any change of screen.
    setScreenMakers({.title = &MainScreen::scene, .levelSelect = &LevelScreen::scene, .level = &levelScene});
}

} // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

GameApplication* GameApplication::instance() {
    // The cast yields null both when no application exists and when it is of another type.
    return dynamic_cast<GameApplication*>(engine::Application::instance());
}

bool GameApplication::launch() {
    engine::Director& director = engine::Director::instance();
    if (!director.glView()) director.setGLView(engine::GLView::create("AndroidSampleProject"));

    installScreenMakers();
    settleLanguage(*this);
    resetSkeletonCacheBookkeeping();

    // The design resolution is not set yet, so this is the device's frame in pixels.
    engine::Size frame = director.windowSize();
    GlobalSizeX = frame.width;
    GlobalSizeY = frame.height;
    if (isLargePhoneFrame(GlobalSizeX, GlobalSizeY)) isIphone6 = true;

    storeAdBandDefaults();
    // Every screen is laid out for the tall variant.
    isIphone5 = true;
    I5_Height = int(kTallLayoutOffset);

    loadLayoutTables();
    demoClass::Small_Ad_Succesfully_Loaded(false);

    setAnimationInterval(engine::Seconds(1.0f / 60.0f));
    director.glView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                               engine::ResolutionPolicy::ExactFit);

    runWithSceneScaled(MainScreen::scene());
    demoClass::Small_Ad_Succesfully_Loaded(false);
    return true;
}

void GameApplication::enterBackground() {
    engine::Director::instance().pause();
    engine::AudioEngine::pauseAllEffects();
    engine::AudioEngine::setEffectsVolume(0);
    engine::AudioEngine::setBackgroundMusicVolume(0);
}

void GameApplication::returnToForeground() {
    engine::Director::instance().resume();
    engine::AudioEngine::resumeAllEffects();
    // A switch that is off leaves its volume at the 0 set on the way to the background.
    if (music == 1) engine::AudioEngine::setBackgroundMusicVolume(1.0f);
    if (effects == 1) engine::AudioEngine::setEffectsVolume(1.0f);
}

void GameApplication::requestGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

int GameApplication::getCurrentLanguageID() {
    return languageIDOfCode(host::deviceLanguageCode());
}

void GameApplication::requestFullScreenAd() {
    host::StaticMethod("org/frondel/lib/FrondelActivityOld", "showInterstitialAd", "()V").call();
}
