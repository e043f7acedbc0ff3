#pragma once

#include "shell/ScreenFactory.h"
#include "wardrobe/CategoryStrip.h"
#include "wardrobe/WardrobeScene.h"

namespace engine {
class Layer;
class MenuImageItem;
class Scene;
class Sprite;
} // namespace engine

// Level 3, the makeup table: the girl dressed from the makeup choices in her own character
// layer, the category strip along the bottom, the item column of the open category, her eyes
// and her praise (the touches only drive the eyes: a tap on a menu item never reaches them).
// Seven first picks make the toolbar's next item pulse beside a sparkle. The worn items are
// tagged 8000 + c.
class MakeUpView : public WardrobeScene {
  public:
    static constexpr int kBigImageTagBase = 8000;

    static MakeUpView* create() { return createScreen<MakeUpView>(); }
    // A new scene holding a new MakeUpView.
    static engine::Scene* scene() { return sceneWithScreen<MakeUpView>(); }
    bool init() override;

    // 3.0 s after creation: the layer's own keypad and touch handling come on.
    void touch_On() { setTouch(); }
    // The picture shows the character layer unsqueezed; afterwards it goes back to the tall
    // layout's 1.14 x 0.88.
    void layoutForSharePicture(bool forPicture) override;

    void CreateMainPanel() { strip.CreateMainPanel(); }

    engine::Sprite* background = nullptr;
    // Holds every sprite of the character. On a tall phone it is drawn at 1.14 x 0.88 about
    // the window's centre; the toolbar's share draws it unsqueezed.
    engine::Layer* characterLayer = nullptr;
    engine::Sprite* cloth = nullptr;
    engine::Sprite* eyeBack = nullptr;
    engine::Sprite* body = nullptr;
    CategoryStrip strip;

  protected:
    MakeUpView();
    template <class Screen> friend Screen* createScreen();

  private:
    // The toolbar's next item pulses.
    void celebrate() override;
    engine::Node* sparkleParent() override;
    void wornItemsChanged() override;
    engine::Sprite* addCharacterPart(const std::string& file, engine::Point at, int z = 0);
};
