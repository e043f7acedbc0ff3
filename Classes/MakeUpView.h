#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Level 3, the makeup table.
class MakeUpView : public engine::Layer {
  public:
    static MakeUpView* create();
    // A new scene holding a new MakeUpView.
    static engine::Scene* scene();
    const char* typeName() const override { return "MakeUpView"; }

  protected:
    MakeUpView() = default;
    template <class Screen> friend Screen* createScreen();
};
