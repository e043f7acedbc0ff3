#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Level 4, the dress-up wardrobe.
class DressupView : public engine::Layer {
  public:
    static DressupView* create();
    // A new scene holding a new DressupView.
    static engine::Scene* scene();
    const char* typeName() const override { return "DressupView"; }

  protected:
    DressupView() = default;
    template <class Screen> friend Screen* createScreen();
};
