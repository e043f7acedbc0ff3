/*
 * Launches the game with a prepared device language, frame size and stored settings, then checks
 * what start-up left in the globals, the stored settings and the director. Most tests depend on
 * one order: write the preconditions through settings(), call launch(), then read the outcome
 * back, often through reloadedSettings(). The later tests drive a launched GameApplication into
 * the background and out again, watching sound volumes and running actions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "LibraryStart.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"
#include "game_harness/GameTest.h"
#include "host/DeviceLanguage.h"
#include "navigation/GameApplication.h"
#include "shell/GameGlobals.h"
#include "title/MainScreen.h"

namespace {

using engine::AudioEngine;

using Launch = game_harness::GameTest;

// With nothing stored, the language follows the device code: "xx" gives 13 here, while "de" gives
// 10 in the test of the ignored index.
TEST_F(Launch, FirstRunTakesTheDeviceLanguageAndSetsUpTheBookkeeping) {
    host::overrideDeviceLanguageCode("xx");
    ASSERT_TRUE(launch());

    EXPECT_EQ(LanguageID, 13);
    engine::StoredSettings& stored = reloadedSettings();
    // For a number without a recorded atlas the reset loop writes the flag under the bare prefix,
    // so the absence of this key shows that the loop made no pass.
    EXPECT_FALSE(stored.has("SpineDataFlag_")) << "the reset loop ran on a first run";
    // The reset leaves slot 1 and record 1000 next; the title screen's character, made at the
    // end of the launch, takes them.
    EXPECT_EQ(stored.getInt("SpineIndex"), 2);
    EXPECT_EQ(stored.getInt("SpineResetData"), 1001);
    EXPECT_EQ(stored.getString("1000"), "Character.atlas");
    EXPECT_TRUE(stored.has("IsAppOpenFirsTime_Spine"));
    // The default passed is true, so false can only come from a stored value.
    EXPECT_FALSE(stored.getBool("IsAppOpenFirsTime_Spine", true));
    EXPECT_TRUE(stored.has("isSmallAdLoaded"));
    EXPECT_FALSE(stored.getBool("isSmallAdLoaded", true));
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Height, 44);
}

// The choice flag and the index are both stored, so 19 wins over the 10 that "de" would give.
TEST_F(Launch, AStoredLanguageChoiceWinsOverTheDevice) {
    host::overrideDeviceLanguageCode("de");
    settings().setBool("IsLocalAppLanguage", true);
    settings().setInt("MyMultiLanguageID", 19);
    launch();
    EXPECT_EQ(LanguageID, 19);
}

// The same stored 19 without "IsLocalAppLanguage": the device's "de" decides and gives 10.
TEST_F(Launch, AStoredIndexIsIgnoredUntilTheChoiceFlagIsSet) {
    host::overrideDeviceLanguageCode("de");
    settings().setInt("MyMultiLanguageID", 19);
    launch();
    EXPECT_EQ(LanguageID, 10);
}

// The loop runs from 1000 up to and including the stored number. With 1002 it visits 1000
// (Earlier), 1001 (Other) and 1002, which has no record.
TEST_F(Launch, ResetLoopClearsTheFlagOfEveryRecordedAtlas) {
    settings().setInt("SpineResetData", 1002);
    settings().setString("1000", "Earlier.atlas");
    settings().setString("1001", "Other.atlas");
    settings().setBool("SpineDataFlag_Earlier.atlas", true);
    settings().setBool("SpineDataFlag_Other.atlas", true);
    settings().setBool("SpineDataFlag_Untouched.atlas", true);
    // A value other than 1, so that the 2 expected after the launch proves the index was reset
    // first and then advanced once.
    settings().setInt("SpineIndex", 3);
    launch();

    engine::StoredSettings& stored = reloadedSettings();
    EXPECT_FALSE(stored.getBool("SpineDataFlag_Earlier.atlas", true));
    EXPECT_FALSE(stored.getBool("SpineDataFlag_Other.atlas", true));
    // "1002" holds nothing, so the flag of the empty name is written too (intended).
    ASSERT_TRUE(stored.has("SpineDataFlag_"));
    EXPECT_FALSE(stored.getBool("SpineDataFlag_", true));
    // The loop finds flags through the numbered records, not by their prefix, so an atlas that no
    // number names keeps its flag.
    EXPECT_TRUE(stored.getBool("SpineDataFlag_Untouched.atlas"));
    // Reset to 1000 and slot 1, which the title screen's character then takes.
    EXPECT_EQ(stored.getInt("SpineResetData"), 1001);
    EXPECT_EQ(stored.getInt("SpineIndex"), 2);
    EXPECT_EQ(stored.getString("1000"), "Character.atlas");
}

// The loop starts at 1000, so a stored 999 gives it no pass at all. The record under "999" is
// there to show that the stored number is not visited on its own either.
TEST_F(Launch, ResetDataBelowTheFirstNumberSkipsTheLoop) {
    settings().setInt("SpineResetData", 999);
    settings().setString("999", "Character.atlas");
    settings().setBool("SpineDataFlag_Character.atlas", true);
    launch();
    EXPECT_TRUE(reloadedSettings().getBool("SpineDataFlag_Character.atlas"));
    EXPECT_FALSE(settings().has("SpineDataFlag_"));
}

// An inclusive loop up to INT_MAX could never end, because no int exceeds its bound. The bound is
// therefore held at 1199: the atlas recorded there loses its flag and the one at 1200 keeps it.
TEST_F(Launch, ADamagedResetNumberStopsAtTheLastNumberTheCacheCanHandOut) {
    settings().setInt("SpineResetData", INT_MAX);
    settings().setString("1199", "Last.atlas");
    settings().setString("1200", "Beyond.atlas");
    settings().setBool("SpineDataFlag_Last.atlas", true);
    settings().setBool("SpineDataFlag_Beyond.atlas", true);
    launch();

    engine::StoredSettings& stored = reloadedSettings();
    EXPECT_FALSE(stored.getBool("SpineDataFlag_Last.atlas", true));
    EXPECT_TRUE(stored.getBool("SpineDataFlag_Beyond.atlas"));
    // Reset to 1000, which the title screen's character then takes.
    EXPECT_EQ(stored.getInt("SpineResetData"), 1001);
    EXPECT_TRUE(logs().contains("SpineResetData 2147483647 is beyond"));
}

// A frame size given to launch() and the value the global isIphone6 must then have.
struct FrameCase {
    engine::Size frame;
    bool isIphone6;
};

class DeviceClass : public game_harness::GameTest, public ::testing::WithParamInterface<FrameCase> {};

// GlobalSizeX and GlobalSizeY keep the raw frame, for example 2208 by 1242, while the director's
// window stays at the design size.
TEST_P(DeviceClass, LargePhoneFramesInEitherOrientation) {
    launch(GetParam().frame);
    EXPECT_EQ(isIphone6, GetParam().isIphone6);
    EXPECT_EQ(GlobalSizeX, GetParam().frame.width);
    EXPECT_EQ(GlobalSizeY, GetParam().frame.height);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Height, 44);
    // Every screen then sees the design resolution.
    EXPECT_EQ(director().windowSize(), engine::Size(768, 1024));
}

// The flag needs an exact size, in either orientation: 750 by 1333 misses by one pixel, and 1080
// by 1920 is larger than 750 by 1334 yet still false.
INSTANTIATE_TEST_SUITE_P(Frames, DeviceClass,
                         ::testing::Values(FrameCase{{750, 1334}, true}, FrameCase{{1334, 750}, true},
                                           FrameCase{{1242, 2208}, true}, FrameCase{{2208, 1242}, true},
                                           FrameCase{{1080, 1920}, false}, FrameCase{{1920, 1080}, false},
                                           FrameCase{{768, 1024}, false}, FrameCase{{750, 1333}, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite. The casts keep out the decimal point that
                             // to_string writes for a floating-point width.
                             return std::to_string(int(info.param.frame.width)) + "x" +
                                    std::to_string(int(info.param.frame.height));
                         });

// Each setting starts with a value unlike its default, so the checks prove that the launch
// overwrites it. The running scene also stays at scale 1 although 0.5 was stored.
TEST_F(Launch, StoresTheAdBandDefaultsWhateverTheyHeld) {
    settings().setFloat("Scale_Ratio", 0.5f);
    settings().setFloat("AdScaleRatio", 0.25f);
    settings().setBool("Ad_Gravity_Bottom", false);
    launch();

    engine::StoredSettings& stored = reloadedSettings();
    EXPECT_EQ(stored.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_EQ(stored.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_TRUE(stored.getBool("Ad_Gravity_Bottom"));
    EXPECT_EQ(runningScene()->scaleY(), 1.0f);
}

// The counts in the two lists decide how many elements are cleared. A count of 3 clears indexes 0
// to 2 and leaves 3 alone; a count of 2 clears 0 and 1.
TEST_F(Launch, ClearsTheItemChoicesOfEveryCategoryTheLayoutTablesCount) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(writableFolder()) / "layouts";
    fs::create_directories(folder);
    // Writes a minimal property list with one section and its count. The temporary stream closes
    // at the end of the statement, so the file is complete before the game reads it.
    auto writeList =
        [&](const char* file, const char* section, int count) {
            std::ofstream(folder / file)
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>" << section
                << "</key><dict><key>TotalObject</key><integer>" << count
                << "</integer></dict></dict></plist>\n";
        };
    writeList("DressUpConfig.plist", "MainPanel", 3);
    writeList("MakeUpConfig.plist", "MainLabel", 2);
    addAssetFolder(folder.string());
    // Filling with 5 lets a cleared element be told from an untouched one.
    std::fill(std::begin(DressupIteamDefault), std::end(DressupIteamDefault), 5);
    std::fill(std::begin(MakeupIteamDefault), std::end(MakeupIteamDefault), 5);
    launch();

    EXPECT_EQ(DressupIteamDefault[2], 0);
    EXPECT_EQ(DressupIteamDefault[3], 5);
    EXPECT_EQ(MakeupIteamDefault[1], 0);
    EXPECT_EQ(MakeupIteamDefault[2], 5);
}

// The frame differs from the design resolution, so a mix-up of the two sizes would show.
TEST_F(Launch, SetsUpTheDirectorAndRunsTheTitleScreenAsTheOnlyScene) {
    launch({1080, 1920});
    EXPECT_EQ(director().animationInterval().count(), 1.0f / 60.0f);
    engine::GLView* view = director().glView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->designResolutionSize(), engine::Size(768, 1024));
    EXPECT_EQ(view->frameSize(), engine::Size(1080, 1920));
    EXPECT_NE(findScreen<MainScreen>(), nullptr);
    EXPECT_EQ(director().sceneStackSize(), 1u);
    EXPECT_EQ(runningScene()->scaleY(), 1.0f);
}

// The reset leaves the director without a view. Launching through the application itself, not the
// harness, then makes GameApplication create one with its own name and the design size as its
// frame.
TEST_F(Launch, MakesItsOwnViewWhenThePlatformGaveNone) {
    launch();
    engine::Director::reset();
    ASSERT_TRUE(GameApplication::instance()->launch());
    engine::GLView* view = engine::Director::instance().glView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "AndroidSampleProject");
    EXPECT_EQ(view->frameSize(), engine::Size(768, 1024));
}

// The attributes are static state, so they are blanked first; otherwise values set by an earlier
// launch in this process could satisfy the check.
TEST_F(Launch, AsksForAnRgba8SurfaceWithDepthAndStencil) {
    engine::GLView::setGLContextAttrs({});
    launch();
    engine::GLContextAttrs attrs = engine::GLView::glContextAttrs();
    EXPECT_EQ(attrs, (engine::GLContextAttrs{8, 8, 8, 8, 24, 8}));
}

// Calling the hook by hand adds one more "main" line, from 1 to 2, but must not replace the
// existing application object.
TEST_F(Launch, TheStartHookLogsOnceUnderMainAndKeepsTheOneApplication) {
    launch();
    EXPECT_EQ(logs().count(engine::LogPriority::Debug, "main"), 1u);
    engine::Application* first = engine::Application::instance();
    brimwellLibraryStart(nullptr);
    EXPECT_EQ(engine::Application::instance(), first);
    EXPECT_EQ(logs().count(engine::LogPriority::Debug, "main"), 2u);
}

// Switch positions, 1 for on and 0 for off, with the volumes expected once the game is back in the
// foreground.
struct SwitchCase {
    int music, effects;
    float musicVolumeAfterReturn, effectsVolumeAfterReturn;
};

class BackgroundAndReturn : public game_harness::GameTest,
                            public ::testing::WithParamInterface<SwitchCase> {};

// Going to the background sets both volumes to 0 whatever the switches say; the return brings back
// 1.0 only where the switch is 1.
TEST_P(BackgroundAndReturn, MuteThenRestoreOnlyTheSwitchesThatAreOn) {
    const SwitchCase& c = GetParam();
    launch();
    music = c.music;
    effects = c.effects;
    GameApplication& application = *GameApplication::instance();
    // Drops the sound calls of the launch, since the comparison below expects exactly three lines.
    audio().clear();

    application.enterBackground();
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(audio().lines(), (std::vector<std::string>{"pauseAllEffects", "setEffectsVolume 0",
                                                         "setBackgroundMusicVolume 0"}));
    EXPECT_EQ(AudioEngine::backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(AudioEngine::effectsVolume(), 0.0f);
    audio().clear();

    application.returnToForeground();
    EXPECT_FALSE(director().isPaused());
    // Fatal on purpose: front() on an empty list is undefined.
    ASSERT_FALSE(audio().lines().empty());
    EXPECT_EQ(audio().lines().front(), "resumeAllEffects");
    EXPECT_EQ(AudioEngine::backgroundMusicVolume(), c.musicVolumeAfterReturn);
    EXPECT_EQ(AudioEngine::effectsVolume(), c.effectsVolumeAfterReturn);
}

INSTANTIATE_TEST_SUITE_P(Switches, BackgroundAndReturn,
                         ::testing::Values(SwitchCase{1, 1, 1.0f, 1.0f}, SwitchCase{0, 1, 0.0f, 1.0f},
                                           SwitchCase{1, 0, 1.0f, 0.0f}, SwitchCase{0, 0, 0.0f, 0.0f}),
                         [](const auto& info) {
                             return std::string("music") + std::to_string(info.param.music) + "effects" +
                                    std::to_string(info.param.effects);
                         });

TEST_F(Launch, TimeStandsStillInTheBackground) {
    launch();
    auto* probe = engine::Node::create();
    runningScene()->addChild(probe);
    // Grows from 1 to 3 within one second, so two seconds of running time in the background would
    // have finished it.
    probe->runAction(engine::ScaleTo::create(engine::Seconds(1), 3.0f));
    GameApplication::instance()->enterBackground();
    step(engine::Seconds(2));
    EXPECT_EQ(probe->scaleX(), 1.0f);

    GameApplication::instance()->returnToForeground();
    // Slightly more than the action's one second, so it has reached its exact end value.
    step(engine::Seconds(1.1f));
    EXPECT_EQ(probe->scaleX(), 3.0f);
}

} // namespace
