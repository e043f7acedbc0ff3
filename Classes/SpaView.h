#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Level 2, the spa.
class SpaView : public engine::Layer {
  public:
    static SpaView* create();
    // A new scene holding a new SpaView.
    static engine::Scene* scene();
    const char* typeName() const override { return "SpaView"; }

  protected:
    SpaView() = default;
    template <class Screen> friend Screen* createScreen();
};
