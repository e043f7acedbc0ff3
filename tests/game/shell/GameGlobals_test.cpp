/*
 * Checks the game's global variables, the scale factors derived from a window size, and the
 * clearing of item-choice arrays. The globals are shared by the whole process, so the first test
 * spoils them before it calls the reset. The scale is checked once as a pure function of a window
 * and once after a launch. The clearing test supplies its own count function and watches how often
 * it is asked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "game_harness/GameTest.h"
#include "shell/GameGlobals.h"

namespace {

TEST(GameGlobals, ResetGivesTheLoadValues) {
    whichLevel = 3;
    LanguageID = 54;
    music = effects = 0;
    isSettingWork = isMultiLanguagePopupOpen = isIphone5 = isIphone6 = true;
    I5_Height = 44;
    myScaleX = myScaleY = 2;
    ScalePixels = 90;
    // One array is spoiled at index 49 and the other at index 0, while the checks below scan both
    // from end to end.
    MakeupIteamDefault[49] = DressupIteamDefault[0] = 7;
    GlobalSizeX = GlobalSizeY = 5;

    resetGameGlobals();

    EXPECT_EQ(whichLevel, 1);
    EXPECT_EQ(LanguageID, 10);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(isSettingWork || isMultiLanguagePopupOpen || isIphone5 || isIphone6);
    EXPECT_EQ(I5_Height, 0);
    EXPECT_EQ(myScaleX, 1.0f);
    EXPECT_EQ(myScaleY, 1.0f);
    EXPECT_EQ(ScalePixels, 100.0f);
    auto isZero = [](int value) { return value == 0; };
    EXPECT_TRUE(std::all_of(std::begin(MakeupIteamDefault), std::end(MakeupIteamDefault), isZero));
    EXPECT_TRUE(std::all_of(std::begin(DressupIteamDefault), std::end(DressupIteamDefault), isZero));
    EXPECT_EQ(GlobalSizeX, 0.0f);
    EXPECT_EQ(settingHS, nullptr);
}

struct ScaleCase {
    engine::Size window;
    float posX, posY;
};

class DesignScaleFor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesignScaleFor, DividesByThePortraitOrLandscapeDesignSize) {
    const ScaleCase& c = GetParam();
    // For 1080 x 1920 the factors are 1080/768 = 1.40625 and 1920/1024 = 1.875, with an average of
    // 1.640625. The square window expects 1 on both axes, so both its sides are measured against
    // 1024.
    DesignScale scale = designScaleFor(c.window);
    EXPECT_FLOAT_EQ(scale.POSX, c.posX);
    EXPECT_FLOAT_EQ(scale.POSY, c.posY);
    EXPECT_FLOAT_EQ(scale.POSAVG, (c.posX + c.posY) / 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, DesignScaleFor,
                         ::testing::Values(ScaleCase{{768, 1024}, 1, 1}, ScaleCase{{1536, 2048}, 2, 2},
                                           ScaleCase{{1024, 768}, 1, 1}, ScaleCase{{1024, 1024}, 1, 1},
                                           ScaleCase{{1080, 1920}, 1080.0f / 768, 1920.0f / 1024},
                                           ScaleCase{{2048, 768}, 2, 1}),
                         [](const auto& info) {
                             // The text becomes part of the test name, where a dot is not allowed,
                             // hence the casts to int. Two cases with the same window would clash.
                             return std::to_string(int(info.param.window.width)) + "x" +
                                    std::to_string(int(info.param.window.height));
                         });

using DesignScaleAfterLaunch = game_harness::GameTest;

TEST_F(DesignScaleAfterLaunch, IsOneWhateverTheDeviceFrame) {
    launch({1080, 1920});
    DesignScale scale = getDesignScale();
    EXPECT_EQ(scale.POSX, 1.0f);
    EXPECT_EQ(scale.POSY, 1.0f);
    EXPECT_EQ(scale.POSAVG, 1.0f);
}

int g_countAsked = 0;
int g_count = 0;
int countingCount() {
    ++g_countAsked;
    return g_count;
}

TEST(ClearItemChoices, AsksTheCountBeforeEveryEntryAndStopsAtTheArray) {
    int choices[kItemChoiceSlots];
    std::fill(std::begin(choices), std::end(choices), 9);
    g_count = 3;
    g_countAsked = 0;
    clearItemChoices(choices, &countingCount);
    // With a count of 3 the function is asked before entries 0, 1 and 2, and a fourth time to
    // learn that entry 3 is out of range.
    EXPECT_EQ(g_countAsked, 4);
    EXPECT_EQ(choices[2], 0);
    EXPECT_EQ(choices[3], 9);

    g_count = 1000;
    clearItemChoices(choices, &countingCount);
    EXPECT_TRUE(std::all_of(std::begin(choices), std::end(choices), [](int value) { return value == 0; }));
}

} // namespace
