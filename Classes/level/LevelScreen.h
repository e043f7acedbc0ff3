#pragma once

#include "engine/Layer.h"
#include "engine/Math.h"

namespace engine {
class Event;
class KeyListener;
class Menu;
class MenuImageItem;
class Scene;
class Sprite;
class Touch;
} // namespace engine

// The level-select carousel: one card per activity on four pages, arrows to page left and
// right, a back button to the title screen and a language button. The first page shown is
// `whichLevel`; paging only slides the cards, and a tap on the centred card makes its page
// the level and opens it.
//
// Node state is screen state: an arrow at opacity 150 is dimmed (the carousel's end) and
// acts only above 200; while either arrow runs an action (its bounce, or a wait added as a
// lock) paging, the back button, the language button and card taps are all refused.
class LevelScreen : public engine::Layer {
  public:
    // The tag of the language popup while it is open over this screen.
    static constexpr int kLanguagePopupTag = 15685;

    static LevelScreen* create();
    // A new scene holding a new LevelScreen.
    static engine::Scene* scene();
    bool init() override;
    const char* typeName() const override { return "LevelScreen"; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The system took the finger away: no card opens and touchPoint is as before the touch.
    // NOTE: a language popup opened when the finger went down stays open (it opens on began).
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Any key: closes the language popup when it is open, else back to the title screen.
    void onKeyReleased();

    // The arrows' and the back button's menu callbacks.
    void PrevButtonMethod();
    void NextButtonMethod();
    void BackButtonMethod();
    // 1.0 s after creation: asks the host for a full-screen ad.
    void FullAdCall();
    // A sparkle at `point` with its sound.
    void particleOnScreen(engine::Point point);
    // Logs the level and opens the activity scene of `whichLevel` through a 1.5 s round fade;
    // nothing for a level outside 1..4.
    void OpenSubLevel();

    engine::Sprite* languageButton = nullptr;
    // The card in the centre, 1..4.
    int currentPage = 0;
    // The card of page p is levelCards[p - 1].
    engine::Sprite* levelCards[4] = {};
    engine::Sprite* background = nullptr;
    // The last touch, in the screen's own space.
    engine::Point touchPoint;
    engine::KeyListener* keyboardListener = nullptr;
    engine::MenuImageItem* backButton = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::MenuImageItem* nextArrow = nullptr;
    engine::Menu* nextMenu = nullptr;
    engine::MenuImageItem* previousArrow = nullptr;
    engine::Menu* previousMenu = nullptr;
    // A card, the back button or a key release has been taken: the screen is on its way out.
    bool isLeaving = false;

  protected:
    LevelScreen() = default;
    template <class Screen> friend Screen* createScreen();

  private:
    // True while either arrow runs an action: the paging lock.
    bool arrowsBusy() const;
    // Slides the carousel one page by `step` (-1 previous, +1 next) once the lock allows.
    void page(int step);
    void storeTouchPoint(engine::Touch* touch);
    void leaveToTitle();

    // touchPoint as it was when the current touch began, for a cancel to put back.
    engine::Point touchPointBeforeTouch;
};
