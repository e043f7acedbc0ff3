#pragma once

#include "activity/ActivityScene.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// Level 4, the dress-up wardrobe. For now the scene holds its background, the toolbar
// (nothing of it usable here: no next level, the previous item hidden), the level button and
// the tall-phone squeeze; the girl, the category bar, the item column and the final look
// come later.
class DressupView : public ActivityScene {
  public:
    static DressupView* create();
    // A new scene holding a new DressupView.
    static engine::Scene* scene();
    bool init() override;

    // Around the toolbar's screen capture: the controls vanish and come back.
    void hideOnShare() override;
    void showOnShare() override;

    engine::Sprite* background = nullptr;

  protected:
    DressupView();
    template <class Screen> friend Screen* createScreen();

  private:
    void setShareControlsVisible(bool visible);
};
