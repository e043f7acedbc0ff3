#pragma once

#include <vector>

#include "engine/Math.h"

// The page layouts of the item column (thumbnails stacked down the column background) and of
// the makeup scene's category strip (buttons in a row), worked out from measured sizes alone
// so that both can be checked without building a scene. Every figure used as a divisor is at
// least 1 and every page holds at least one slot, whatever the layout table says.

// What the item column is measured by: its first thumbnail and its background.
struct ColumnMeasures {
    int items = 0;          // n, the category's "TotalObject"
    int atATimeVisible = 0; // the category's "AtATimeVisible"
    float thumbHeight = 0;  // the first thumbnail's content height and vertical scale
    float thumbScaleY = 1;
    float panelWidth = 0; // the background's content size, vertical scale and anchor
    float panelHeight = 0;
    float panelScaleY = 1;
    float panelAnchorY = 0.5f;
    float panelY = 0; // the background's y in the scene layer
    float posx = 1;
};

struct ColumnLayout {
    float SubPanel_ObjectHeight = 0;
    float SubPanelHeight = 0;
    // floor(SubPanelHeight / SubPanel_ObjectHeight), before it is clamped.
    int fitBeforeClamp = 0;
    // v: thumbnails per page.
    int SubPanel_TotalItemCanAdjust = 1;
    int isPagingNeeded = 0;
    // SubPanelHeight / (v + 1): logged only.
    float gapBeforePadding = 0;
    float CountMainPanelHieghtRefAnchorPoint = 0;
    float StartPosOfObject = 0;
    int Subpadding = 0;
    float GapBetweenTwoItem = 0;
    // The slots of one page, in the background's own space; every page uses the same ones.
    float slotX = 0;
    std::vector<float> slotY;
    int pages = 0;

    // The page and the slot of thumbnail j (from 0).
    int pageOf(int j) const { return j / SubPanel_TotalItemCanAdjust; }
    engine::Point slotOf(int j) const { return {slotX, slotY[std::size_t(j % SubPanel_TotalItemCanAdjust)]}; }
    // Thumbnails j of page p: [first, end).
    int firstOf(int page) const { return page * SubPanel_TotalItemCanAdjust; }
};

ColumnLayout layOutColumn(const ColumnMeasures& m);

// What the category strip is measured by: its first button and its background, along x.
struct StripMeasures {
    int categories = 0;     // C
    int atATimeVisible = 0; // "MainLabel" / "AtATimeVisible"
    float buttonWidth = 0;  // button 0's content width and horizontal scale
    float buttonScaleX = 1;
    float stripWidth = 0; // the strip's content width, horizontal scale, anchor and place
    float stripScaleX = 1;
    float stripAnchorX = 0.5f;
    float stripX = 0;
    float stripY = 0;
    float windowWidth = 768;
    float posy = 1;
};

struct StripLayout {
    float ObjectHeight = 0;
    float MainPanelHeight = 0;
    int fitBeforeClamp = 0;
    // n: buttons per page.
    int TotalItemCanAdjust = 1;
    int isMainPagingNeeded = 0;
    // MainPanelHeight / (n + 1), before it is raised to ObjectHeight: logged only.
    float gapBeforeRaise = 0;
    float CountMainPanelHieghtRefAnchorPoint = 0;
    float StartPosOfObject = 0;
    int padding = 0;
    float GapBetweenTwoItem = 0;
    // Where each button's menu stands in the scene layer (the fixed slots included).
    std::vector<engine::Point> places;
    int pages = 0;

    int pageOf(int c) const { return c / TotalItemCanAdjust; }
    int firstOf(int page) const { return page * TotalItemCanAdjust; }
};

// The fixed slots replace the computed x of the first kFixedSlots buttons.
inline constexpr int kFixedSlots = 7;

StripLayout layOutStrip(const StripMeasures& m);
