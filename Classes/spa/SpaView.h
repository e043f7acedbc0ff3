#pragma once

#include "engine/Layer.h"

namespace engine {
class KeyListener;
class Menu;
class MenuImageItem;
class Scene;
class Sprite;
} // namespace engine

// Level 2, the spa. For now the scene holds its background, the tool-page arrows, the
// toolbar (only its next item usable), the level button and the tall-phone squeeze; the
// face, the tools and the treatments come later.
class SpaView : public engine::Layer {
  public:
    static SpaView* create();
    // A new scene holding a new SpaView.
    static engine::Scene* scene();
    bool init() override;
    const char* typeName() const override { return "SpaView"; }

    // 3.0 s after creation: the layer's own keypad and touch handling come on.
    void setTouch();
    // The level button: back to the level-select screen in a 1.0 s fade, even while the
    // toolbar is busy.
    void method_level();
    // Any key release: back to the level-select screen in a 1.5 s fade, unless isSettingWork.
    void onKeyReleased();
    // Around the toolbar's screen capture: the tool-page arrows vanish and come back.
    void hideOnShare();
    void showOnShare();

    engine::MenuImageItem* levelButton = nullptr;
    engine::Menu* levelMenu = nullptr;
    engine::KeyListener* keyboardListener = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;

  protected:
    SpaView() = default;
    template <class Screen> friend Screen* createScreen();
};
