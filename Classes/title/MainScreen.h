#pragma once

#include <array>

#include "engine/KeyListener.h"
#include "engine/Layer.h"
#include "engine/Math.h"

namespace engine {
class Event;
class Menu;
class MenuImageItem;
class Scene;
class Sprite;
class Touch;
} // namespace engine

// The title screen: the first screen of the game and where every way back ends. A title in the
// current language drops in and wobbles, the skeleton character slides in, the play button
// leads to the level-select screen and the language button opens the language popup; a small
// panel in the top-left corner switches music and sound effects and shares a picture of the
// screen. Two hidden switches at the bottom corners switch the sound too. Every visit clears
// the makeup and dress-up choices.
//
// Input is live from creation; the title answers taps only from setIsTitleTap on (4.2 s).
class MainScreen : public engine::Layer {
  public:
    // The popup's tag while it lies over this screen.
    static constexpr int kLanguagePopupTag = 525153;
    // Panel item tags.
    static constexpr int kToggleTag = 1000;
    static constexpr int kMusicTag = 1002;
    static constexpr int kEffectsTag = 1003;
    static constexpr int kShareTag = 1004;

    static MainScreen* create();
    // A new scene holding a new MainScreen.
    static engine::Scene* scene();
    bool init() override;
    const char* typeName() const override { return "MainScreen"; }

    // The screen's own touch and key handlers, bound to its listeners at creation.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The system took the finger away: nothing is tapped and touchPoint is as before the touch.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // Replaces the running scene with the level-select screen in a 1.5 s round fade.
    void Open_LevelScreen();
    // 2.0 s after creation: restarts the title music, speaks the title and bounces it.
    void TouchEnable();
    // 1.0 s after creation: records that the title screen has been shown ("IsFirstPopUp").
    void HomePopUP();
    // The end of a title bounce: title taps work again and the idle wobble restarts.
    void setIsTitleTap();

    // The panel: built once at creation; its menu callback acts by the item's tag.
    void create_SettingPanel();
    void ActionOnSettingPanel(engine::MenuImageItem* item);
    // Enable / disable the music, effects and share buttons (the toggle always answers).
    void EnabledPanel();
    void DisabledPanel();
    // Hide / show all four panel buttons.
    void HideSettingPanel();
    void ShowSettingPanel();

    engine::Sprite* background = nullptr;
    // The last touch location in the screen's own space.
    engine::Point touchPoint;
    engine::KeyListener* keyboardListener = nullptr;
    // The title is animating: title taps are ignored.
    bool titleBusy = false;
    engine::Sprite* titleSprite = nullptr;
    // Opacity 255 while ready, 254 once used.
    engine::Sprite* playButton = nullptr;
    engine::Sprite* languageButton = nullptr;
    // The hidden switches: drawn at scale 0 (nothing) until first used.
    engine::Sprite* effectsSwitch = nullptr;
    engine::Sprite* musicSwitch = nullptr;
    // The last panel click, stopped before the next one plays.
    unsigned lastClickSoundId = 0;
    int isPanelOpen = 0;
    // 0 toggle, 1 music, 2 effects, 3 share.
    std::array<engine::MenuImageItem*, 4> panelButtons{};
    engine::Menu* panelMenu = nullptr;

  protected:
    MainScreen() = default;
    template <class Screen> friend Screen* createScreen();

  private:
    void startTitleWobble();
    void bounceTitle();
    void playPanelClick();
    void toggleEffects(bool storeForHost);
    void toggleMusic();
    void openPanel();
    void closePanel();
    void shareScreen();
    void tapPlay();
    void tapHiddenSwitch(engine::Sprite* hiddenSwitch, bool effectsSwitchTapped);
    void openLanguagePopup();
    void tapTitle();
    engine::Point panelHome() const;

    // touchPoint as it was when the current touch began, for a cancel to put back.
    engine::Point touchPointBeforeTouch;
};
