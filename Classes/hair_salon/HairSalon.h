#pragma once

#include "engine/Layer.h"
#include "engine/Math.h"

namespace engine {
class KeyListener;
class Menu;
class MenuImageItem;
class Scene;
class Sprite;
} // namespace engine

// Level 1, the hair salon. For now the scene holds its background, the tool-page arrows, the
// toolbar, the level button and the tall-phone squeeze; the girl, her hair and the tools
// come later.
class HairSalon : public engine::Layer {
  public:
    static HairSalon* create();
    // A new scene holding a new HairSalon.
    static engine::Scene* scene();
    bool init() override;
    const char* typeName() const override { return "HairSalon"; }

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
    engine::KeyListener* keyListener = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;

  protected:
    HairSalon() = default;
    template <class Screen> friend Screen* createScreen();
};
