#pragma once

#include <string_view>

#include "engine/Math.h"

// The hair salon's layout reader: face-part positions and the roots of the front and back
// hair strands, read from "HairSalonConfig.plist". Start-up loads the list once; the scene
// then asks for the counts and every position while it builds itself.
class HairSalonViewConfig {
  public:
    // The strand sprites and rotation tables of the scene hold this many strands per family.
    static constexpr int kMaxStrands = 300;

    // Finds "HairSalonConfig.plist" through the search paths and loads it, replacing any
    // earlier load. A missing or unreadable file leaves an empty list.
    static void Initialize();

    // The named face part's position ("PosX", "PosY"), scaled to the window; (0, 0) when absent.
    static engine::Point PositionOfObject(std::string_view name);

    // Number of entries under "FrontHair" / "PosX" (the key texts are not looked at),
    // capped at kMaxStrands; 0 when the family is missing.
    static int totalFrontHair();
    // Same for "BackHair".
    static int totalBackHair();

    // Root of front strand i (key "%d" of i, counted from 0), scaled; a missing coordinate is 0.
    static engine::Point PositionOfFrontHair(int i);
    // Root of back strand i, as PositionOfFrontHair.
    static engine::Point PositionOfBackHair(int i);
};
