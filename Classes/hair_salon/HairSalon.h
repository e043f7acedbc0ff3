#pragma once

#include "activity/ActivityScene.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Level 1, the hair salon. For now the scene holds its background, the tool-page arrows, the
// toolbar, the level button and the tall-phone squeeze; the girl, her hair and the tools
// come later.
class HairSalon : public ActivityScene {
  public:
    static HairSalon* create();
    // A new scene holding a new HairSalon.
    static engine::Scene* scene();
    bool init() override;

    // Around the toolbar's screen capture: the tool-page arrows vanish and come back.
    void hideOnShare() override;
    void showOnShare() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;

  protected:
    HairSalon();
    template <class Screen> friend Screen* createScreen();
};
