/*
 * Defines the state shared between screens and the arithmetic that turns 768 x 1024 design
 * coordinates into window coordinates. The scale is worked out from the director's window size on
 * each call and is not stored, so a resized window takes effect at the next layout.
 */
#include "shell/GameGlobals.h"

#include <algorithm>

#include "engine/Director.h"

namespace {
constexpr int kInitialWhichLevel = 1;
constexpr int kInitialLanguageID = 10;
constexpr int kSwitchOn = 1;
constexpr float kUnitScale = 1.0f;
constexpr float kFullHeightPercent = 100.0f;

constexpr float kDesignShortSide = kDesignWidth;
constexpr float kDesignLongSide = kDesignHeight;
} // namespace

int whichLevel = kInitialWhichLevel;
int LanguageID = kInitialLanguageID;
int music = kSwitchOn;
int effects = kSwitchOn;
bool isSettingWork = false;
bool isMultiLanguagePopupOpen = false;
bool isIphone5 = false;
bool isIphone6 = false;
int I5_Height = 0;
float myScaleX = kUnitScale;
float myScaleY = kUnitScale;
float ScalePixels = kFullHeightPercent;
int MakeupIteamDefault[kItemChoiceSlots] = {};
int DressupIteamDefault[kItemChoiceSlots] = {};
SettingPanel* settingHS = nullptr;
SettingPanel* settingSpa = nullptr;
SettingPanel* settingMP = nullptr;
SettingPanel* settingDP = nullptr;
float GlobalSizeX = 0;
float GlobalSizeY = 0;
std::shared_ptr<const skeleton::SkeletonData> mydata[kSkeletonCacheSlots];

// Repeats the initial values above by hand, so a new global or a changed starting value has to be
// entered in both places.
void resetGameGlobals() {
    whichLevel = kInitialWhichLevel;
    LanguageID = kInitialLanguageID;
    music = kSwitchOn;
    effects = kSwitchOn;
    isSettingWork = false;
    isMultiLanguagePopupOpen = false;
    isIphone5 = false;
    isIphone6 = false;
    I5_Height = 0;
    myScaleX = kUnitScale;
    myScaleY = kUnitScale;
    ScalePixels = kFullHeightPercent;
    std::fill(std::begin(MakeupIteamDefault), std::end(MakeupIteamDefault), 0);
    std::fill(std::begin(DressupIteamDefault), std::end(DressupIteamDefault), 0);
    // Only forgets the borrowed toolbars; their scenes still own them.
    settingHS = settingSpa = settingMP = settingDP = nullptr;
    GlobalSizeX = GlobalSizeY = 0;
    for (auto& slot : mydata)
        slot.reset();
}

void clearItemChoices(int (&choices)[kItemChoiceSlots], int (*countOf)()) {
    // A count of 3 clears slots 0 to 2 and leaves the rest as they were; a count of 0, as from an
    // unloaded table, clears nothing.
    for (int j = 0; j < countOf() && j < kItemChoiceSlots; ++j)
        choices[j] = 0;
}

DesignScale designScaleFor(engine::Size window) {
    DesignScale scale;
    // A 2048 x 1152 window gives POSX 2048 / 1024 = 2, POSY 1152 / 768 = 1.5 and POSAVG 1.75.
    scale.POSX = window.width / (window.width < window.height ? kDesignShortSide : kDesignLongSide);
    scale.POSY = window.height / (window.width > window.height ? kDesignShortSide : kDesignLongSide);
    scale.POSAVG = (scale.POSX + scale.POSY) / 2;
    return scale;
}

DesignScale getDesignScale() {
    return designScaleFor(engine::Director::instance().windowSize());
}

engine::Point designPoint(float x, float y) {
    engine::Size window = engine::Director::instance().windowSize();
    if (window.width <= 0 || window.height <= 0) return engine::Point(x, y);
    DesignScale scale = designScaleFor(window);
    return engine::Point(x * scale.POSX, y * scale.POSY);
}
