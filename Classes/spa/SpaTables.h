#pragma once

#include <array>

#include "engine/Math.h"

// The spa's fixed figures: its tools and steps, where things stand on the face and on the
// tool pages, and the offsets the tools keep from the finger. Design units (768 x 1024,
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

// The page each tool lies on.
inline constexpr std::array<int, kSpaToolCount + 1> kToolPage = {0, 1, 1, 2, 2, 2, 2, 3, 3,
                                                                 4, 4, 4, 5, 5, 5, 6, 6};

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

// Where the stamps of an erasing tool fall from the finger.
struct StrokeOffset {
    int tool;
    engine::Point offset;
};
inline constexpr std::array<StrokeOffset, 5> kStrokeOffsets = {{
    {BubbleBrush, {-20, 120}},
    {BubbleShower, {-60, 120}},
    {SnowMaskBrush, {-20, 120}},
    {SnowMaskShower, {-60, 120}},
    {Spray, {-30, 70}},
}};
// The offset of `tool`'s stamps; (0, 0) for a tool that does not erase.
engine::Point strokeOffsetOf(int tool);

// Where a dragged tool and its companion (water, probe, particle) stand from the finger.
struct DragOffset {
    engine::Point tool;
    engine::Point companion;
};
// Indexed by SpaTool; entries of tools without a companion leave it at (0, 0).
inline constexpr std::array<DragOffset, kSpaToolCount + 1> kDragOffsets = {{
    {},                      // none
    {{0, 60}, {}},           // BubbleBrush
    {{0, 0}, {-60, 100}},    // BubbleShower, with its water
    {{0, 60}, {}},           // SnowMaskBrush
    {{0, 0}, {-60, 100}},    // SnowMaskShower, with its water
    {{0, 50}, {}},           // CucumberLeft
    {{0, 50}, {}},           // CucumberRight
    {{0, 130}, {-95, 175}},  // PimpleRemover, with the tip probe
    {{-80, 70}, {-120, 95}}, // PimpleSmoother, with the tip probe
    {{0, 50}, {}},           // EyeMarkRemoverLeft
    {{0, 50}, {}},           // EyeMarkRemoverRight
    {{20, 70}, {89, 111}},   // EyebrowRemover, with the tip probe
    {{0, 80}, {}},           // NoseMaskRemover (the strip)
    {{0, 50}, {0, 100}},     // Steamer, with its steam
    {{0, 0}, {-20, 80}},     // Spray, with its mist
    {{0, 60}, {0, 60}},      // GlowBrush, with its glow
    {{-40, 40}, {-80, 50}},  // ShinerBrush, with its shine
}};

// Face-contact sounds: what the tool plays and how long the latch holds.
struct FaceSound {
    int tool;
    const char* file;
    float seconds;
};
inline constexpr std::array<FaceSound, 4> kFaceSounds = {{
    {BubbleBrush, "SV_bluemask.mp3", 0.96f},
    {SnowMaskBrush, "SV_green_mask.mp3", 0.7f},
    {GlowBrush, "SV_towel_drag.mp3", 0.42f},
    {ShinerBrush, "SV_towel_drag.mp3", 0.42f},
}};
// The face sound of `tool`, or null.
const FaceSound* faceSoundOf(int tool);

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
