#pragma once

#include "activity/ActivityScene.h"
#include "engine/Ref.h"
#include "wardrobe/CategoryStrip.h"
#include "wardrobe/GirlEyes.h"
#include "wardrobe/ItemColumn.h"
#include "wardrobe/PraiseVoice.h"
#include "wardrobe/WardrobeCompletion.h"

namespace engine {
class Layer;
class MenuImageItem;
class ParticleSystem;
class Scene;
class Sprite;
} // namespace engine

// Level 3, the makeup table: the girl dressed from the makeup choices in her own character
// layer, the category strip along the bottom, the item column of the open category, her eyes
// and her praise. Seven first picks make the toolbar's next item pulse beside a sparkle.
class MakeUpView : public ActivityScene, private ItemColumnOwner {
  public:
    static constexpr int kBigImageTagBase = 8000;

    static MakeUpView* create();
    // A new scene holding a new MakeUpView.
    static engine::Scene* scene();
    bool init() override;

    // 3.0 s after creation: the layer's own keypad and touch handling come on.
    void touch_On() { setTouch(); }
    // Every second: at the seventh first pick, the next item pulses and the sparkle shows, once.
    void method_zoom_in_zoom_out();
    // Around the toolbar's screen capture: the category strip's arrows vanish and come back.
    void hideOnShare() override;
    void showOnShare() override;
    // The picture shows the character layer unsqueezed; afterwards it goes back to the tall
    // layout's 1.14 x 0.88.
    void layoutForSharePicture(bool forPicture) override;

    // The touches only drive the eyes; a tap on a menu item never gets here.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void CreateMainPanel() { strip.CreateMainPanel(); }
    void CreateSubPanel(int c) { column.CreateSubPanel(c); }
    void Eye_Rotate(engine::Point p) { eyes.Eye_Rotate(p); }
    void random_EyeAction() { eyes.random_EyeAction(); }
    void Appriciation() override { praise.Appriciation(); }

    engine::Sprite* background = nullptr;
    // Holds every sprite of the character. On a tall phone it is drawn at 1.14 x 0.88 about
    // the window's centre; the toolbar's share draws it unsqueezed.
    engine::Layer* characterLayer = nullptr;
    engine::Sprite* cloth = nullptr;
    engine::Sprite* eyeBack = nullptr;
    engine::Sprite* body = nullptr;
    // The worn item of each category (tag 8000 + c); only the first mainPanelTotal exist.
    engine::Sprite* bigImages[kItemChoiceSlots] = {};
    engine::Point touchPoint;
    int touchLogCounter = 0;
    // The completion sparkle, once shown; it leaves the scene by itself when it has finished.
    engine::RefPtr<engine::ParticleSystem> completionParticle;

    ItemColumn column;
    CategoryStrip strip;
    GirlEyes eyes;
    PraiseVoice praise;
    WardrobeCompletion completion;

  protected:
    MakeUpView();
    template <class Screen> friend Screen* createScreen();

  private:
    engine::Sprite* wornItem(int c) const override;
    engine::Node* sparkleParent() override;
    WardrobeCompletion& completionCount() override { return completion; }
    void wornItemsChanged() override;
    engine::Sprite* addCharacterPart(const std::string& file, engine::Point at, int z = 0);
};
