#pragma once

#include "shell/ScreenFactory.h"
#include "wardrobe/WardrobeScene.h"

namespace engine {
class Menu;
class MenuImageItem;
class Scene;
class Sprite;
} // namespace engine

// Level 4, the dress-up wardrobe: the girl wearing level 3's makeup, the bar of category
// buttons down the side, the item column whose picks fly onto her, the done button and the
// final look with home and share. Share saves the unsqueezed scene as "Image_Save.png" and
// hands it to the host.
class DressupView : public WardrobeScene {
  public:
    static constexpr const char* kInstruction = "I NEED TO DRESS UP NOW.mp3";

    static DressupView* create() { return createScreen<DressupView>(); }
    // A new scene holding a new DressupView.
    static engine::Scene* scene() { return sceneWithScreen<DressupView>(); }
    bool init() override;

    // 0.7 s after creation: the voice says what to do.
    void instruction_Sound();
    // A category button of the bar was tapped: its column opens.
    void MainPanelAction(engine::MenuImageItem* button);
    // The final look: every control leaves; home and share take their place 0.5 s later.
    void showFinalLook();
    // Share: the picture of the unsqueezed scene, without home and share, saved and (once it
    // is written) handed to the host's share sheet.
    void sharePicture();
    // Around the toolbar's screen capture: the controls vanish and come back.
    void hideOnShare() override;
    void showOnShare() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* leftEyeBack = nullptr;
    engine::Sprite* rightEyeBack = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* eyeShadow = nullptr;
    engine::Sprite* eyeLashes = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* blush = nullptr;
    engine::Sprite* earring = nullptr;
    engine::MenuImageItem* mainButtons[kItemChoiceSlots] = {};
    engine::Menu* mainMenus[kItemChoiceSlots] = {};
    int mainPanelTotal = 0;
    engine::Sprite* doneSprite = nullptr;
    engine::Sprite* homeSprite = nullptr;
    engine::Sprite* shareSprite = nullptr;

  protected:
    DressupView();
    template <class Screen> friend Screen* createScreen();

  private:
    // The done button pulses.
    void celebrate() override;
    // Also held back while home or share shows its busy opacity (254).
    bool takesTouches() const override;
    // The done button, home and share.
    bool touchBeganOnControls() override;
    engine::Node* sparkleParent() override { return this; }
    void categoryOpening(int c) override;
    engine::Sprite* addPart(const std::string& file, engine::Point at, int z = 0);
    // The controls that never appear in a picture: done, toolbar, the open column, the bar.
    std::vector<engine::Node*> shareControls() const;
    // The y of the top-right buttons.
    float topButtonsY() const;
};
