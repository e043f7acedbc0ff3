#pragma once

namespace engine {
class Scene;
}

// The activity scene of `level` (1 HairSalon, 2 SpaView, 3 MakeUpView, 4 DressupView), new;
// null for any other level. The level-select screen and the toolbar reach it through
// openLevelScene (shell/ScreenWays.h).
engine::Scene* levelScene(int level);
