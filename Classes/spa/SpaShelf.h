#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "spa/SpaTables.h"

// The spa's shelf: one row per tool saying where it lies, how a touch takes it up, what a
// move of the finger does with it, how it goes back and which step it serves. The scene's
// touches look the row up and run the handlers its kinds name; a new tool is a new row (and,
// when no kind fits, a new handler).

// What stands beside a tool on its page and answers a tap with a hint on its brush.
enum class SpaStand {
    None,
    Stand,  // answers a rectangle left of its middle (standArea)
    Bottle, // answers its bounding box
};

// What must hold for a touch to take the tool up (besides the point in its box).
enum class SpaHit {
    Idle,              // the panel sprite runs no action
    IdleAndShown,      // ... and is visible
    StripIdleAndShown, // visible, and the dragged strip runs no action
};

// How a touch takes the tool up.
enum class SpaPickUp {
    MaskBrush, // coverage afresh, the face picture retaken, a small eraser
    Shower,    // the mask frozen into the rinse layer, a large eraser, the water on
    FaceItem,  // the panel sprite hides; its slice or pad comes under the finger
    Holder,    // the panel sprite itself in the hand
    Spray,     // the face picture retaken with the spray mask; coverage kept
};
// WARNING: SpaView::pickUp lists its handlers in this order; a new kind goes last and moves
// this count to it.
inline constexpr int kSpaPickUpKinds = int(SpaPickUp::Spray) + 1;

// What a move of the finger does with it.
enum class SpaDrag {
    Foam,  // page 1: the foam brush and its shower
    Cream, // page 2: the cream brush and its shower
    Cucumber,
    PimpleTool,
    EyePad,
    EyebrowRemover,
    NoseStrip,
    Steamer,
    Spray,
    GlowBrush,
    ShinerBrush,
};
// WARNING: SpaView::drag lists its handlers in this order; a new kind goes last and moves
// this count to it.
inline constexpr int kSpaDragKinds = int(SpaDrag::ShinerBrush) + 1;

// How it goes back when the finger lifts.
enum class SpaReturn {
    FlyHome,   // the panel sprite flies to its home
    SendBack,  // the slice or pad flies onto its panel sprite, which shows again
    NoseStrip, // the strip flies home and is parked; the panel sprite never left
};

// Whether the return opens the eyes.
enum class SpaEyes {
    Stay,
    Open,
    OpenUnlessSliceOnEye,
    OpenUnlessPadOnEye,
    // The cream shower: open unless a slice lies on an eye, and also after a wash (the slots
    // freed then).
    OpenAfterRinse,
};

struct SpaToolInfo {
    int tool = NoTool;
    int page = 0;
    SpaPickUp pickUp = SpaPickUp::Holder;
    SpaDrag drag = SpaDrag::Foam;
    SpaReturn giveBack = SpaReturn::FlyHome;
    // The step its drag completes.
    int step = 0;
    SpaStand stand = SpaStand::None;
    SpaHit hit = SpaHit::Idle;

    // Pick-up: raised in its page layer, turned over 0.3 s, mirrored.
    bool raised = true;
    std::optional<float> pickTurn;
    bool mirrored = false;
    // Its toolCounter loaded for a hold of 52 moves.
    bool holdCounter = false;
    const char* pickSound = "SV_tap_button.mp3";
    // Looped from the pick-up to the return.
    const char* loopSound = nullptr;
    // Played when the tool touches the face, the latch held this long.
    const char* faceSound = nullptr;
    float faceSoundSeconds = 0;

    // Drag: the dragged sprite and its companion (water, probe, particle) from the finger, and
    // where an eraser's stamps fall from it (design units).
    engine::Point dragOffset;
    engine::Point companionOffset;
    engine::Point strokeOffset;

    // Return: the picture the panel sprite gets back, the flight, the turn back, and where
    // the companion is parked (raw, or times the design scale).
    const char* restImage = nullptr;
    float flightSeconds = 0.3f;
    std::optional<float> restTurn;
    engine::Point companionParked;
    bool parkedScaled = false;
    SpaEyes eyes = SpaEyes::Stay;
};

// The row of `tool` (1..16).
const SpaToolInfo& spaToolInfo(int tool);
// True for tool numbers 1..16.
bool isSpaTool(int tool);
// The tools that erase a face picture (their strokes and Mask_Done's grid).
bool isEraser(const SpaToolInfo& info);
// The showers erase the frozen mask in the rinse layer, the others the face picture.
bool strokesRinseLayer(const SpaToolInfo& info);

// One test of a touch on a page: the stand or bottle of `tool`, or the tool itself.
struct SpaPick {
    int tool;
    bool stand;
    bool operator==(const SpaPick&) const = default;
};
// The tests of a touch on `page` (1..6) in their order: the page's stands and bottles, then
// its tools, each by tool number; the first that passes acts. None for another page.
const std::vector<SpaPick>& pickOrder(int page);

// The rectangle a stand at `at` of unscaled `size` answers.
engine::Rect standArea(engine::Point at, engine::Size size);

// A hold counter loaded with 255: 51 moves count it down, the 52nd completes (true) and
// leaves it below zero.
bool countHold(int& counter);
