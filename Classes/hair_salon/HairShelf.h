#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"

// The hair salon's shelf: twelve tools and the dye, on six pages.

// The tools by their shelf number (the index into the scene's tool sprites).
enum HairTool {
    Shampoo = 1,
    Towel,
    Shower,
    HairOil,
    Comb,
    Dryer,
    Scissor,
    Trimmer,
    Straightener,
    CurlingTool,
    SoftCurlingTool,
    Razor,
};
inline constexpr int kToolCount = 12;
// The dye bottles' shared slot, after the twelve tools.
inline constexpr int kDyeTool = 13;
inline constexpr int kBottleCount = 12;
inline constexpr int kPageCount = 6;

// What the shelf knows of a tool (or of the dye, kDyeTool).
struct HairToolInfo {
    int tool;
    // The page it stands on (the dye: the first of its two pages).
    int page;
    // Its place on the shelf, in design units (none for the dye).
    engine::Point home;
    const char* panelImage;
    // Played looped from the first applied move of a touch.
    const char* loopSound;
    // Its place among the scene's thirteen selection flags.
    int flagSlot;
    // Its turn when a move applies the selected tools.
    int moveRank;
    // Its turn when the shelf's sprites are added (none for the dye).
    int addRank;
};

// The row of `tool` (1..12, or kDyeTool).
const HairToolInfo& hairToolInfo(int tool);
// Tools in the order the set-up adds their sprites: 1..8, the Razor, then 9..11.
const std::array<int, kToolCount>& toolAddOrder();
// Tools and the dye in the order a move applies them.
const std::array<int, kToolCount + 1>& toolMoveOrder();

// What a page shows: tools, or dye bottles (with their caps).
struct ToolPage {
    bool bottles;
    // Tool numbers or bottle numbers, the first being the one selected on arrival.
    std::vector<int> items;
};
// Page 1..6.
const ToolPage& toolPage(int page);

// The colour of dye bottle 1..12.
engine::Rgb dyePalette(int bottle);
