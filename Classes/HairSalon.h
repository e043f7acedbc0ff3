#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// Level 1, the hair salon.
class HairSalon : public engine::Layer {
  public:
    static HairSalon* create();
    // A new scene holding a new HairSalon.
    static engine::Scene* scene();
    const char* typeName() const override { return "HairSalon"; }

  protected:
    HairSalon() = default;
    template <class Screen> friend Screen* createScreen();
};
