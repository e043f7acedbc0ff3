#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The title screen: the first screen of the game and where every way back ends.
class MainScreen : public engine::Layer {
  public:
    static MainScreen* create();
    // A new scene holding a new MainScreen.
    static engine::Scene* scene();
    bool init() override;
    const char* typeName() const override { return "MainScreen"; }

    // "MainScreen_Bg.png", stretched over the window.
    engine::Sprite* background = nullptr;

  protected:
    MainScreen() = default;
    template <class Screen> friend Screen* createScreen();
};
