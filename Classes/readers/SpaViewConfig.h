#pragma once

#include <string_view>

#include "engine/Math.h"

// The spa's layout reader: body, eye and dirt layer positions, and the pimples and stray
// eyebrow hairs, read from "SpaConfig.plist". Start-up loads it, and the spa scene loads it
// again every time it is created; lookups answer from the latest load.
class SpaViewConfig {
  public:
    // The scene keeps its pimples and eyebrow hairs in arrays indexed 1..kMaxPimples and
    // 1..kMaxEyebrowHairs.
    static constexpr int kMaxPimples = 9;
    static constexpr int kMaxEyebrowHairs = 29;

    // Finds "SpaConfig.plist" through the search paths and loads it, replacing the earlier
    // load. A missing or unreadable file leaves an empty list.
    static void Initialize();

    // The named object's position ("PosX", "PosY"), scaled to the window; (0, 0) when absent.
    static engine::Point PositionOfObject(std::string_view name);

    // Number of entries under "Pimple" / "PosX" (the key texts are not looked at), capped at
    // kMaxPimples; 0 when the family is missing.
    static int totalPimple();
    // Number of entries under "EyebrowHair" / "PosX", capped at kMaxEyebrowHairs.
    static int totalEyebrowhair();

    // Pimple i (key "%d" of i, counted from 1), scaled; a missing coordinate is 0.
    static engine::Point PositionOfPimple(int i);
    // Eyebrow hair i (counted from 1), as PositionOfPimple.
    static engine::Point PositionOfEyebrow(int i);
};
