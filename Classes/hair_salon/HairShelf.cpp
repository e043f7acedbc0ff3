/*
 * Holds the shelf's fixed data and answers lookups by tool, page or bottle number. The tool rows
 * stand in order of tool number, so a lookup is a plain index, and a new row must keep to that
 * order. The adding and applying orders are not written out but worked out from the rows' rank
 * columns on first use, then kept. Numbers outside a table's range are clamped to its nearest end,
 * so a lookup yields a row in any case.
 */
#include "hair_salon/HairShelf.h"

#include <algorithm>

namespace {

// One table for the three orders the shelf goes by: the flags' slots, the moves' turns and
// the sprites' arrival.
constexpr HairToolInfo kTools[kToolCount + 1] = {
    {Shampoo, 1, {113, 160}, "HV_Panel_ShampooBottle.png", "HV_shampoo rub.mp3", 0, 0, 0},
    {Towel, 1, {380, 90}, "HV_Panel_Towel.png", "HV_towel.mp3", 1, 1, 1},
    {Shower, 1, {630, 230}, "HV_Panel_Shower.png", "HV_shower.mp3", 2, 2, 2},
    {HairOil, 2, {150, 160}, "HV_Panel_Hairoil.png", "HV_hair restoration.mp3", 3, 7, 3},
    {Comb, 2, {360, 110}, "HV_Panel_Comb.png", "HV_comb.mp3", 6, 3, 4},
    {Dryer, 2, {580, 130}, "HV_Panel_Dryer.png", "HV_blower.mp3", 5, 4, 5},
    {Scissor, 3, {170, 130}, "HV_Panel_Scissor.png", "HV_scissor cut.mp3", 4, 5, 6},
    {Trimmer, 3, {390, 130}, "HV_Panel_Trimmer.png", "HV_hair trimmer.mp3", 10, 6, 7},
    {Straightener, 4, {175, 130}, "HV_Panel_Straightner.png", "HV_hair straightener.mp3", 7, 8, 9},
    {CurlingTool, 4, {400, 130}, "HV_Panel_Curlytool.png", "HV_hair design machine sound.mp3", 8, 9, 10},
    {SoftCurlingTool, 4, {610, 130}, "HV_Panel_SoftCurly.png", "HV_hair design machine sound.mp3", 9, 10, 11},
    {Razor, 3, {600, 110}, "HV_ToolRazor.png", "HV_razer.mp3", 12, 12, 8},
    {kDyeTool, 5, {}, nullptr, "HV_spray.mp3", 11, 11, -1},
};

// Turns a rank column into a list of tools: the Comb's moveRank of 3 puts it in slot 3. Ranks must
// be distinct and without gaps, or a slot stays 0, which is no tool. The dye's addRank of -1
// leaves it out.
template <std::size_t N> std::array<int, N> orderBy(int HairToolInfo::*rank) {
    std::array<int, N> order{};
    for (const HairToolInfo& info : kTools)
        if (info.*rank >= 0 && info.*rank < static_cast<int>(N)) order[info.*rank] = info.tool;
    return order;
}

} // namespace

const HairToolInfo& hairToolInfo(int tool) {
    return kTools[std::clamp(tool, 1, kDyeTool) - 1];
}

const std::array<int, kToolCount>& toolAddOrder() {
    static const auto order = orderBy<kToolCount>(&HairToolInfo::addRank);
    return order;
}

const std::array<int, kToolCount + 1>& toolMoveOrder() {
    static const auto order = orderBy<kToolCount + 1>(&HairToolInfo::moveRank);
    return order;
}

const ToolPage& toolPage(int page) {
    static const ToolPage kPages[kPageCount] = {
        {false, {Shampoo, Towel, Shower}},  {false, {HairOil, Comb, Dryer}},
        {false, {Scissor, Trimmer, Razor}}, {false, {Straightener, CurlingTool, SoftCurlingTool}},
        {true, {1, 2, 3, 4, 5, 6}},         {true, {7, 8, 9, 10, 11, 12}},
    };
    // On pages 5 and 6 the items are bottle numbers, so a 3 there means bottle 3, not the Shower;
    // check `bottles` before using them.
    return kPages[std::clamp(page, 1, kPageCount) - 1];
}

engine::Rgb dyePalette(int bottle) {
    static constexpr engine::Rgb kPalette[kBottleCount] = {
        {26, 159, 202}, {6, 68, 185}, {65, 0, 112},  {76, 231, 41},  {255, 240, 205}, {255, 0, 0},
        {251, 81, 0},   {10, 10, 10}, {219, 0, 168}, {204, 253, 76}, {60, 14, 8},     {250, 222, 130},
    };
    // Bottle 1 is entry 0; bottle 0 would also give entry 0, and 13 the last.
    return kPalette[std::clamp(bottle, 1, kBottleCount) - 1];
}
