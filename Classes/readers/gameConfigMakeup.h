#pragma once

#include <string_view>

#include "engine/Math.h"
#include "shell/GameGlobals.h"

// The makeup scene's layout table, "MakeUpConfig.plist": the category strip, the character's
// layers, the item column and one entry per category. Start-up loads it, and the makeup scene
// loads it again every time it is created. Positions come back in design units, unscaled.
class gameConfigMakeup {
  public:
    // No more categories than the item-choice arrays hold are ever reported.
    static constexpr int kMaxCategories = kItemChoiceSlots;
    // The item column holds at most this many thumbnails per category.
    static constexpr int kMaxItems = 100;

    // The strip background's key: "Main", the control byte 0x10, "PanelPosition" (18 bytes).
    // NOTE: the shipped table carries the same 18 bytes; the plain 17-letter text does not match.
    static constexpr std::string_view kMainPanelPositionKey{"Main\x10PanelPosition", 18};

    // Loads the table through the search paths, replacing the earlier load. A missing or
    // unreadable file reports "dictionary must be not nill" and every getter gives its default.
    static void Initialize();

    // "MainLabel" / "TotalObject", capped at kMaxCategories; 0 when missing.
    static int getTotalObjectOfMainPanel();
    // "MainLabel" / "AtATimeVisible"; 0 when missing.
    static int getAtATimeVisibleObjectOfMainPanel();
    // "MainLabel" / name; (10000, 10000) when missing.
    static engine::Point getMainPanelPosition(std::string_view name);
    // "SubLabel" / name; (10000, 10000) when missing.
    static engine::Point getSubPanelPosition(std::string_view name);
    // "CharacterSetup" / name; a missing name reports an assertion and gives (10000, 10000).
    static engine::Point getCharacterObjectPosition(std::string_view name);

    // Category c (from 0, entry "Label%d"): its item count, capped at kMaxItems; 0 when missing.
    static int getTotalObjectOfSubPanel(int c);
    // Category c's thumbnails per column page; 0 when missing.
    static int getAtATimeVisibleObjectOfSubPanel(int c);
    // Where category c's worn item is drawn; (10000, 10000000) when missing.
    static engine::Point getBigImagePositionOfSubPanel(int c);
    // Whether category c's first item means "none"; false when missing.
    static bool isNullAvailabel(int c);
};
