#pragma once

#include "engine/Layer.h"

namespace engine {
class KeyListener;
class Menu;
class MenuImageItem;
class Scene;
class Sprite;
} // namespace engine

// Level 4, the dress-up wardrobe. For now the scene holds its background, the toolbar
// (nothing of it usable here: no next level, the previous item hidden), the level button and
// the tall-phone squeeze; the girl, the category bar, the item column and the final look
// come later.
class DressupView : public engine::Layer {
  public:
    static DressupView* create();
    // A new scene holding a new DressupView.
    static engine::Scene* scene();
    bool init() override;
    const char* typeName() const override { return "DressupView"; }

    // 2.0 s after creation: the layer's own keypad and touch handling come on.
    void setTouch();
    // The level button: back to the level-select screen in a 1.0 s fade, even while the
    // toolbar is busy.
    void method_level();
    // Any key release: back to the level-select screen in a 1.5 s fade, unless isSettingWork.
    void onKeyReleased();
    // Around the toolbar's screen capture: the controls vanish and come back.
    void hideOnShare();
    void showOnShare();

    engine::MenuImageItem* levelButton = nullptr;
    engine::Menu* levelMenu = nullptr;
    engine::KeyListener* keyboardListener = nullptr;
    engine::Sprite* background = nullptr;

  protected:
    DressupView() = default;
    template <class Screen> friend Screen* createScreen();

  private:
    void setShareControlsVisible(bool visible);
};
