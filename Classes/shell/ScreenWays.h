#pragma once

#include "engine/Time.h"

namespace engine {
class Scene;
}

// The ways between screens. A screen takes one of these rather than naming another area's
// screen: only the navigation floor, above every scene, knows how each screen is made, and it
// hands its makers over at start-up.

// How each screen a way leads to is made.
struct ScreenMakers {
    engine::Scene* (*title)() = nullptr;
    engine::Scene* (*levelSelect)() = nullptr;
    // The activity scene of a level; null for a level outside 1..4.
    engine::Scene* (*level)(int level) = nullptr;
};
// Hands over the makers (start-up). Until then every way leaves the current screen.
void setScreenMakers(const ScreenMakers& makers);

// Replaces the running screen with a new title screen in a round fade of `fade`.
void fadeToTitle(engine::Seconds fade);
// Replaces the running screen with a new title screen at once, with no transition.
void replaceWithTitle();
// Replaces the running screen with a new level-select screen in a round fade of `fade`.
void fadeToLevelSelect(engine::Seconds fade);
// Replaces the running scene with the activity scene of `whichLevel` in a 1.5 s round fade.
// A level outside 1..4 leaves the current screen. Both the level-select screen and the
// in-scene toolbar open levels through here.
void openLevelScene();
