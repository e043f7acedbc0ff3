#pragma once

#include <array>

#include "engine/Math.h"

// The spa's fixed figures: its tools and steps, and where things stand on the face and on the
// tool pages (each tool's own figures are its row in SpaShelf). Design units (768 x 1024,
// origin bottom-left) unless a name says raw.

// The active tool (SpaView::Which_Tool_To_Move); 0 is none.
enum SpaTool {
    NoTool = 0,
    BubbleBrush = 1,
    BubbleShower = 2,
    SnowMaskBrush = 3,
    SnowMaskShower = 4,
    CucumberLeft = 5,
    CucumberRight = 6,
    PimpleRemover = 7,
    PimpleSmoother = 8,
    EyeMarkRemoverLeft = 9,
    EyeMarkRemoverRight = 10,
    EyebrowRemover = 11,
    NoseMaskRemover = 12,
    Steamer = 13,
    Spray = 14,
    GlowBrush = 15,
    ShinerBrush = 16,
};
inline constexpr int kSpaToolCount = 16;

// The fourteen treatment steps (SpaView::stepDone[k]).
enum SpaStep {
    FoamStep = 1,
    FoamRinseStep = 2,
    CreamMaskStep = 3,
    CreamRinseStep = 4,
    CucumberStep = 5,
    PimpleHeadStep = 6,
    PimpleMarkStep = 7,
    DarkCircleStep = 8,
    EyebrowHairStep = 9,
    NoseStripStep = 10,
    SteamStep = 11,
    SprayStep = 12,
    GlowStep = 13,
    ShineStep = 14,
};
inline constexpr int kSpaStepCount = 14;
inline constexpr int kSpaPageCount = 6;

// z-orders among the scene layer's children.
namespace spa_z {
inline constexpr int eraser = -1;
inline constexpr int background = 0;
inline constexpr int face = 3;
inline constexpr int noseAbovePicture = 4;
inline constexpr int aboveFace = 6;
inline constexpr int settledCucumber = 7;
inline constexpr int towel = 8;
inline constexpr int cucumberSlot = 9;
inline constexpr int pages = 10;
inline constexpr int floating = 15;
inline constexpr int particles = 20;
inline constexpr int checkPoints = 20;
inline constexpr int reward = 500;
inline constexpr int completion = 5000;
inline constexpr int toolbar = 10000;
} // namespace spa_z

// z-orders inside a page layer.
namespace page_z {
inline constexpr int tool = 5;
inline constexpr int raised = 8;
inline constexpr int water = 8;
inline constexpr int shower = 9;
} // namespace page_z

// The slots on the eyes as a page change sets them (the fresh scene's first places differ).
inline constexpr engine::Point kCucumberSlotLeftInPlay{298.25f, 561.92f};
inline constexpr engine::Point kCucumberSlotRightInPlay{470.94f, 561.92f};
inline constexpr engine::Point kEyePadSlotLeftInPlay{299.22f, 537.93f};
inline constexpr engine::Point kEyePadSlotRightInPlay{476.88f, 537.93f};

// Mask_Done's grid of stamps, in raw layer coordinates: 30 columns by 30 rows, 15 apart.
inline constexpr float kMaskGridFirstX = 191;
inline constexpr float kMaskGridFirstY = 301;
inline constexpr float kMaskGridStep = 15;
inline constexpr int kMaskGridSide = 30;

// The completion particle's place.
inline constexpr engine::Point kCompletionAt{384, 512};

// The check points over the face, in design units, in their fixed order.
inline constexpr int kCheckPointCount = 137;
extern const std::array<engine::Point, kCheckPointCount> kCheckPointDesign;
