#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The level-select carousel: one card per activity.
class LevelScreen : public engine::Layer {
  public:
    static LevelScreen* create();
    // A new scene holding a new LevelScreen.
    static engine::Scene* scene();
    const char* typeName() const override { return "LevelScreen"; }

    // Logs the level and opens the activity scene of `whichLevel` through a 1.5 s round fade;
    // nothing for a level outside 1..4.
    void OpenSubLevel();

  protected:
    LevelScreen() = default;
    template <class Screen> friend Screen* createScreen();
};
