#pragma once

namespace engine {
class Scene;
}

// The activity scene of `level` (1 HairSalon, 2 SpaView, 3 MakeUpView, 4 DressupView), new;
// null for any other level.
engine::Scene* levelScene(int level);

// Replaces the running scene with the activity scene of `whichLevel` in a 1.5 s round fade,
// through the game's scene replacement. A level outside 1..4 leaves the current screen.
// Both the level-select screen and the in-scene toolbar open levels through here.
void openLevelScene();
