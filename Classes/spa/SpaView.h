#pragma once

#include "activity/ActivityScene.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Level 2, the spa. For now the scene holds its background, the tool-page arrows, the
// toolbar (only its next item usable), the level button and the tall-phone squeeze; the
// face, the tools and the treatments come later.
class SpaView : public ActivityScene {
  public:
    static SpaView* create();
    // A new scene holding a new SpaView.
    static engine::Scene* scene();
    bool init() override;

    // Around the toolbar's screen capture: the tool-page arrows vanish and come back.
    void hideOnShare() override;
    void showOnShare() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;

  protected:
    SpaView();
    template <class Screen> friend Screen* createScreen();
};
