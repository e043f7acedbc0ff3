#pragma once

#include "activity/ActivityScene.h"

namespace engine {
class Layer;
class MenuImageItem;
class Scene;
class Sprite;
} // namespace engine

// Level 3, the makeup table. For now the scene holds its background, the (empty) character
// layer, the toolbar (only its next item usable), the level button and the tall-phone
// layout; the girl, the category strip and the item column come later.
class MakeUpView : public ActivityScene {
  public:
    static MakeUpView* create();
    // A new scene holding a new MakeUpView.
    static engine::Scene* scene();
    bool init() override;

    // 3.0 s after creation: the layer's own keypad and touch handling come on.
    void touch_On() { setTouch(); }
    // Around the toolbar's screen capture: the category strip's arrows vanish and come back.
    void hideOnShare() override;
    void showOnShare() override;
    // The picture shows the character layer unsqueezed; afterwards it goes back to the tall
    // layout's 1.14 x 0.88.
    void layoutForSharePicture(bool forPicture) override;

    engine::Sprite* background = nullptr;
    // Holds every sprite of the character. On a tall phone it is drawn at 1.14 x 0.88 about
    // the window's centre; the toolbar's share draws it unsqueezed.
    engine::Layer* characterLayer = nullptr;
    // The category strip's arrows; null until the strip is built.
    engine::MenuImageItem* mainPrevItem = nullptr;
    engine::MenuImageItem* mainNextItem = nullptr;

  protected:
    MakeUpView();
    template <class Screen> friend Screen* createScreen();
};
