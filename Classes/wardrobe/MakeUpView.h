#pragma once

#include "engine/Layer.h"

namespace engine {
class KeyListener;
class Menu;
class MenuImageItem;
class Scene;
class Sprite;
} // namespace engine

// Level 3, the makeup table. For now the scene holds its background, the (empty) character
// layer, the toolbar (only its next item usable), the level button and the tall-phone
// layout; the girl, the category strip and the item column come later.
class MakeUpView : public engine::Layer {
  public:
    static MakeUpView* create();
    // A new scene holding a new MakeUpView.
    static engine::Scene* scene();
    bool init() override;
    const char* typeName() const override { return "MakeUpView"; }

    // 3.0 s after creation: the layer's own keypad and touch handling come on.
    void touch_On();
    // The level button: back to the level-select screen in a 1.0 s fade, even while the
    // toolbar is busy.
    void method_level();
    // Any key release: back to the level-select screen in a 1.5 s fade, unless isSettingWork.
    void onKeyReleased();
    // Around the toolbar's screen capture: the category strip's arrows vanish and come back.
    void hideOnShare();
    void showOnShare();

    engine::MenuImageItem* levelButton = nullptr;
    engine::Menu* levelMenu = nullptr;
    engine::KeyListener* keyboardListener = nullptr;
    engine::Sprite* background = nullptr;
    // Holds every sprite of the character. On a tall phone it is drawn at 1.14 x 0.88 about
    // the window's centre; the toolbar's share draws it unsqueezed.
    engine::Layer* characterLayer = nullptr;
    // The category strip's arrows; null until the strip is built.
    engine::MenuImageItem* mainPrevItem = nullptr;
    engine::MenuImageItem* mainNextItem = nullptr;

  protected:
    MakeUpView() = default;
    template <class Screen> friend Screen* createScreen();
};
