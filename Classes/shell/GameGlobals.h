#pragma once

#include <memory>

#include "engine/GLView.h"
#include "engine/Math.h"

class SettingPanel;
namespace skeleton {
struct SkeletonData;
}

// Everything that crosses screens. Each global starts with the value it has when the library
// is loaded; start-up, the screens and the host's callbacks change them, all on the main thread.

// The chosen activity: 1 hair salon, 2 spa, 3 makeup, 4 dress-up.
extern int whichLevel;
// Index into the language table; start-up always sets it before any screen reads it.
extern int LanguageID;
// Background music and sound-effect switches: 1 on, 0 off.
extern int music;
extern int effects;
// The in-scene toolbar is busy: the activity scenes ignore touches and key releases.
extern bool isSettingWork;
// The language popup is open: the title, level-select and hair-salon screens ignore input.
extern bool isMultiLanguagePopupOpen;
// Device classes: the tall layout (set on every device) and the large phone.
extern bool isIphone5;
extern bool isIphone6;
// Vertical offset of the tall layout, in design units.
extern int I5_Height;
// Scale factors multiplied into some screens' positions; nothing changes them.
extern float myScaleX;
extern float myScaleY;
// The percentage of the screen height the running scene keeps beside the ad band.
extern float ScalePixels;

// Length of the two choice arrays.
inline constexpr int kItemChoiceSlots = 50;
// The worn item of each makeup and dress-up category (0 = nothing chosen).
extern int MakeupIteamDefault[kItemChoiceSlots];
extern int DressupIteamDefault[kItemChoiceSlots];
// Zeroes the first countOf() entries of `choices`, asking for the count again before every
// entry (a layout table's category count), and never beyond the array.
void clearItemChoices(int (&choices)[kItemChoiceSlots], int (*countOf)());

// Each activity scene's own toolbar. Borrowed: the toolbar belongs to its scene, so after the
// scene is gone the pointer is stale until that scene is created again.
extern SettingPanel* settingHS;
extern SettingPanel* settingSpa;
extern SettingPanel* settingMP;
extern SettingPanel* settingDP;

// The device frame size in pixels, as start-up found it.
extern float GlobalSizeX;
extern float GlobalSizeY;

// The in-memory skeleton-data cache: slots 1..199 in loading order; slot 0 is never used.
inline constexpr int kSkeletonCacheSlots = 200;
extern std::shared_ptr<const skeleton::SkeletonData> mydata[kSkeletonCacheSlots];

// Puts every global back to its load value, as a fresh process has it (tests and harness).
void resetGameGlobals();

// The design resolution every screen is laid out in (portrait), 768 x 1024.
inline constexpr float kDesignWidth = engine::kDefaultFrameSize.width;
inline constexpr float kDesignHeight = engine::kDefaultFrameSize.height;

// The design-space scale factors: a design point (x, y) is placed at (x * POSX, y * POSY);
// a uniform size uses POSAVG, their mean.
struct DesignScale {
    float POSX = 1;
    float POSY = 1;
    float POSAVG = 1;
};
// The factors for a window of `window` size: the 768 x 1024 design space in portrait, or
// 1024 x 768 when the window is wider than tall (a square window divides both by 1024).
DesignScale designScaleFor(engine::Size window);
// The factors for the director's window size now. The screens ask each time they lay out.
DesignScale getDesignScale();
// The design point (x, y) in the window now: (x * POSX, y * POSY). Before there is a view (a
// zero window) the point stays in design units rather than collapsing to 0.
engine::Point designPoint(float x, float y);
inline engine::Point designPoint(engine::Point design) {
    return designPoint(design.x, design.y);
}
